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

/// The first boss's legs and eyes: a sight ray toward the hero every frame, patrol walking
/// while its walk state runs, and turns, either at random intervals on patrol or toward the
/// hero once he has been seen. Its animation graph's state hooks drive the fight loop.
class BOSS1Script : public engine::Component {
  public:
    float speed = 0;  ///< patrol speed factor: times the frame delta gives units per second
    float changeDirTimeRandom1 = 0;  ///< shortest patrol turn interval, seconds
    float changeDirTimeRandom2 = 0;  ///< longest patrol turn interval, seconds
    float changeDirTime = 0;         ///< the current patrol turn interval, drawn at each turn
    engine::Ref<engine::Body2D> rb;  ///< own body, fetched on activation
    engine::Ref<engine::SceneObject> player;  ///< the object tagged "Player"
    /// What the sight ray can hit: the hero's layer and the layers that block sight.
    engine::LayerMask layerMask;
    bool playerDetected = false;           ///< the last sight ray that hit anything hit the hero
    engine::Ref<engine::SceneObject> bar;  ///< the health bar, turned back with the boss

    static void Describe(engine::Describer<BOSS1Script>& d);

    void OnActivate() override;
    void OnStart() override;
    void FrameTick() override { DetectPlayer(); }

    /// Casts the sight ray toward the hero; see playerDetected.
    void DetectPlayer();
    /// Walks the way the boss faces (the walk state's update).
    void Patrol();
    /// After `time` seconds: a patrol turn (and the next one scheduled) while the hero is out
    /// of sight, else a turn toward him if he is behind. Start it with StartRoutine on the
    /// component that should own it.
    engine::Routine ChangeDir(float time);

  private:
    void DrawChangeDirTime();
    void Turn();
    engine::Vec2 dirToPlayer;
};

}  // namespace game
