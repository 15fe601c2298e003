#pragma once

#include "engine/anim/anim_controller.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "engine/data/layer_mask.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/routine/routine.hpp"

namespace game {

class PlayerHealth;

/// The third boss's flight and eyes: it hovers 5 units above the hero's height while he
/// lives, patrols sideways turning at random intervals, and once it sees the hero closes in
/// faster and hangs over him at `distanceToPlayer`, always facing him. Its animation graph's
/// walk and detected states follow the bool "PlayerDetected" it sets every frame.
class BOSS3Script : public engine::Component {
  public:
    float speed = 0;                 ///< patrol speed factor: times the step gives units per second
    float distanceToPlayer = 0;      ///< units: closer than this the seen boss stops
    engine::Ref<engine::Body2D> rb;  ///< own body, fetched on activation
    engine::Ref<engine::SceneObject> bar;     ///< the health bar, turned with the boss
    engine::Ref<engine::SceneObject> player;  ///< the object tagged "Player"
    float changeDirTimeRandom1 = 0;           ///< shortest patrol turn interval, seconds
    float changeDirTimeRandom2 = 0;           ///< longest patrol turn interval, seconds
    float changeDirTime = 0;      ///< the current patrol turn interval, drawn at each turn
    bool playerDetected = false;  ///< the last sight ray that hit anything hit the hero
    engine::Ref<engine::AnimController> anim;  ///< own graph, fetched on activation
    engine::Ref<PlayerHealth> playerHealth;    ///< the hero's; height is held while he lives
    /// What the sight ray can hit: the hero's layer and the layers that block sight.
    engine::LayerMask PlayerLayer;

    static void Describe(engine::Describer<BOSS3Script>& d);

    void OnActivate() override;
    void OnStart() override { DrawChangeDirTime(); }
    void FrameTick() override { DetectPlayer(); }
    void PhysicsTick() override;

    /// Casts the sight ray from the eye toward the hero and hands the answer to the graph.
    void DetectPlayer();
    /// Sideways movement: patrol, or the approach and facing once the hero is seen.
    void Patrool();
    /// One step of smoothing the height toward 5 units above the hero.
    void HeighControll();
    /// After `time` seconds: a patrol turn (and the next one scheduled) while the hero is out
    /// of sight, else a turn toward him if he is behind. Start it on the component that
    /// should own it.
    engine::Routine ChangeDir(float time);

  private:
    void DrawChangeDirTime();
    void Turn();
    engine::Vec2 dirToPlayer;
};

}  // namespace game
