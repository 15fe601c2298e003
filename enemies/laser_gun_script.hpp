#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/routine/routine.hpp"

namespace game {

/// A laser turret: turns toward "TheMan" on every frame tick and fires a bolt from
/// "LaserPos" every `ShootTime` seconds for as long as it exists. It has no range and no
/// health, so it stands outside the "Enemies" container (a wave could never end with it).
class LaserGunScript : public engine::Component {
  public:
    float ShootTime = 2;                        ///< seconds between two bolts
    const engine::Template* Laser = nullptr;    ///< the bolt (LaserScript)
    engine::Ref<engine::SceneObject> LaserPos;  ///< muzzle: the object named "LaserPos"

    static void Describe(engine::Describer<LaserGunScript>& d);

    void OnActivate() override;
    void OnStart() override;
    void FrameTick() override;

    /// Aim rotation of the last frame tick, degrees (the gun's art points along local +y).
    float Rotation() const { return rotation; }

  private:
    engine::Routine Shoot();

    float rotation = 0;
    engine::Ref<engine::Body2D> rb;
    engine::Ref<engine::SceneObject> player;
};

}  // namespace game
