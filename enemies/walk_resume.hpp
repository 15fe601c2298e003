#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/data/describe.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/routine/routine.hpp"

namespace game {

class TestWalk;

/// What the shooting enemies (the gunman's arm, the Mavne) share: while the hero is out of
/// range, a grounded walker may walk again 1.5 s later, once after each landing on ground.
class WalkResume : public engine::Component {
  public:
    /// One walk-resume routine may start; set again by each contact with ground.
    bool canmoveCoroutineWaiter = true;

    static void Describe(engine::Describer<WalkResume>& d);

    void OnTriggerBegin(engine::Collider2D& other) override;

  protected:
    /// Out of range: starts the one walk-resume routine of this landing if `walk` is grounded.
    void ResumeWalkWhenGrounded(TestWalk& walk);

  private:
    engine::Routine WaitForMove(engine::Ref<TestWalk> walk);
};

}  // namespace game
