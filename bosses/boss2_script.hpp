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

namespace engine {
class Template;
}

namespace game {

class CuePlayer;

/// The second boss: patrols until he sees the hero, then walks up to 7 units of him and stands
/// facing him (his gun fires while he is that close), and throws his homing hat every
/// `hatShootTime` seconds whatever else he does, catching it when it comes back.
class BOSS2Script : public engine::Component {
  public:
    /// Within this distance of the hero the boss stands and his gun fires, world units.
    static constexpr float kRange = 7;

    engine::Ref<engine::AnimController> anim;  ///< own: bool "Walk", trigger "HatThrow"
    engine::Ref<engine::Body2D> rb;            ///< own body
    engine::LayerMask mask;  ///< what the sight ray can hit: the hero and what blocks sight
    float speed = 0;      ///< walking speed factor: times the physics step gives units per second
    float HatSpeed = 0;   ///< handed to each thrown hat
    float hatDamage = 0;  ///< handed to each thrown hat
    float hatShootTime = 0;                         ///< seconds between throws
    float changeDirTimeRandom1 = 0;                 ///< shortest patrol turn interval, seconds
    float changeDirTimeRandom2 = 0;                 ///< longest patrol turn interval, seconds
    float changeDirTime = 0;                        ///< the current patrol turn interval
    engine::Ref<engine::SceneObject> player;        ///< the object tagged "Player"
    const engine::Template* HatThrow = nullptr;     ///< the thrown hat
    engine::Ref<engine::SceneObject> HatOn;         ///< the worn hat, hidden while one is out
    engine::Ref<engine::SceneObject> bar;           ///< the health bar, turned with the boss
    engine::Ref<engine::SceneObject> hatTransform;  ///< where a hat leaves the hand
    bool playerDetected = false;  ///< the last sight ray that hit anything hit the hero
    /// The hero was within kRange when last seen (kept while he is out of sight).
    bool inRange = false;
    engine::Ref<CuePlayer> soundManager;  ///< found on activation

    static void Describe(engine::Describer<BOSS2Script>& d);

    void OnActivate() override;
    void OnStart() override;
    void FrameTick() override { DetectPlayer(); }
    void PhysicsTick() override;
    void OnCollisionBegin(const engine::Collision2D& collision) override;

    void DetectPlayer();
    void Patrol();
    void MoveTowardsPlayer();
    /// Turns to the hero if he is behind.
    void LookAtPlayer();
    /// The throw, called by the throw animation as the hat leaves the hand.
    void ShootHatAnim();
    /// After `time` seconds: a patrol turn (and the next scheduled) while the hero is unseen,
    /// else a turn toward him if he is behind.
    engine::Routine ChangeDir(float time);

  private:
    engine::Routine ShootHat();
    void DrawChangeDirTime();
    void Turn();
    engine::Vec2 dirToPlayer;
};

}  // namespace game
