#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "engine/data/layer_mask.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/routine/routine.hpp"

namespace game {

/// The fourth boss's legs and eyes: a sight ray toward the hero every physics step, patrol
/// walking while `canMove` (its walk state), turns at random intervals on patrol, and facing
/// the hero every frame once he has been seen. Its arm (BOSS4ShootScript) does the fighting.
class BOSS4Script : public engine::Component {
  public:
    bool playerDetected = false;           ///< the last sight ray that hit anything hit the hero
    float speed = 0;                       ///< patrol speed factor: times the step gives units/s
    engine::Ref<engine::SceneObject> bar;  ///< the health bar, turned with the boss on patrol
    float changeDirTimeRandom1 = 0;        ///< shortest patrol turn interval, seconds
    float changeDirTimeRandom2 = 0;        ///< longest patrol turn interval, seconds
    float changeDirTime = 0;  ///< wait of the next patrol chain; redrawn at each patrol turn
    engine::Ref<engine::SceneObject> player;  ///< the object tagged "Player"
    engine::Ref<engine::Body2D> rb;           ///< own body, fetched on activation
    /// What the sight ray can hit: the hero's layer and the layers that block sight.
    engine::LayerMask layerMask;
    bool canMove = true;  ///< patrol walking allowed; off while the shoot state runs

    static void Describe(engine::Describer<BOSS4Script>& d);

    void OnActivate() override;
    void FrameTick() override { LookAtPlayer(); }
    void PhysicsTick() override;

    /// Casts the sight ray toward the hero; see playerDetected.
    void DetectPlayer();
    /// Walks the way the boss faces, while canMove.
    void Patrol();
    /// Faces the hero while he is seen.
    void LookAtPlayer();
    /// After `time` seconds: a turn toward the hero if he is seen and behind; else a patrol
    /// turn, and the next one scheduled while the boss may walk. Start it on the component
    /// that should own it.
    engine::Routine ChangeDir(float time);

  private:
    void Turn();
    engine::Vec2 dirToPlayer;
};

}  // namespace game
