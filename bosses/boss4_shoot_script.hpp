#pragma once

#include "engine/anim/anim_controller.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "engine/data/layer_mask.hpp"
#include "engine/routine/routine.hpp"

namespace engine {
class Template;
}

namespace game {

class BOSS4Script;
class CuePlayer;

/// The fourth boss's arm: while the shoot state runs it turns toward the hero when its own
/// ray reaches him, and whenever the glove is loaded it charges for 2 s and launches it as a
/// homing rocket; 4 s later a new glove is on the arm. A charge once started always ends in
/// a launch, even if the shoot state is left meanwhile.
class BOSS4ShootScript : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> target;   ///< the object tagged "Player"
    engine::LayerMask layerMask;               ///< what the aiming ray can hit
    engine::Ref<engine::AnimController> anim;  ///< the boss's graph: gets the bool "Shooting"
    engine::Ref<BOSS4Script> boss4Script;      ///< the scene's one, found on activation
    const engine::Template* glove = nullptr;   ///< the launched glove
    engine::Ref<engine::SceneObject> gloveON;  ///< the glove worn on the arm
    engine::Ref<engine::SceneObject> chargeParticles;  ///< shown while charging
    engine::Ref<engine::SceneObject> glovePos;         ///< the launch point
    bool canShoot = true;                              ///< loaded, and no charge running
    engine::Ref<CuePlayer> soundManager;               ///< found on activation
    bool shooting = false;                             ///< the shoot state runs

    static void Describe(engine::Describer<BOSS4ShootScript>& d);

    void OnActivate() override;
    void OnStart() override { canShoot = true; }
    void FrameTick() override;
    void PhysicsTick() override { Charge(); }

    /// Aims, and starts a charge when loaded; only while `shooting`.
    void Charge();
    /// Turns the arm toward the hero when its ray reaches him.
    void Aim();

  private:
    engine::Routine Shoot();
    engine::Routine CanShootEnable();
    engine::Vec2 dir;
};

}  // namespace game
