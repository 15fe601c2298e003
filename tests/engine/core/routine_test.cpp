// Delayed routines: scaled waits, ownership, several instances.
#include "engine/routine/routine.hpp"

#include <gtest/gtest.h>

#include "engine/core/runtime.hpp"
#include "tests/engine/core/recorder.hpp"

namespace engine::testing {
namespace {

class Waiter : public engine::Component {
  public:
    std::vector<std::string> steps;

    // The name is taken by value because the coroutine outlives the call: a reference to the
    // caller's temporary string would dangle after the first wait.
    engine::Routine WaitThenNote(float seconds, std::string name) {
        co_await engine::Wait(seconds);
        steps.push_back(name + "@" + std::to_string(GetRuntime().GetTime().FrameCount()));
    }
    engine::Routine Repeat(float seconds, int times) {
        for (int i = 0; i < times; ++i) {
            co_await engine::Wait(seconds);
            steps.push_back("tick");
        }
    }
    engine::Routine NextFrameTwice() {
        co_await engine::NextFrame();
        steps.push_back("next@" + std::to_string(GetRuntime().GetTime().FrameCount()));
        co_await engine::NextFrame();
        steps.push_back("next@" + std::to_string(GetRuntime().GetTime().FrameCount()));
    }
    // Checks where a routine stops: the code up to the next wait still runs after its own object
    // is switched off, and what follows that wait does not.
    engine::Routine DeactivateSelfAfter(float seconds) {
        co_await engine::Wait(seconds);
        Object().SetActive(false);
        steps.push_back("after-deactivate");  // this step still finishes
        co_await engine::Wait(seconds);
        steps.push_back("never");
    }
};

class RoutineTest : public ::testing::Test {
  protected:
    // These three members depend on each other and are initialised in the order they are declared,
    // so runtime has to stay first and waiter last.
    engine::Runtime runtime{FixtureOptions()};
    engine::Scene& scene = runtime.CreateEmptyScene("Test");
    Waiter& waiter = *scene.CreateObject("W")->AddComponent<Waiter>();

    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(kFrame);
    }
};

TEST_F(RoutineTest, WaitEndsInTheFirstFrameWhoseScaledTimeReachesIt) {
    waiter.StartRoutine(waiter.WaitThenNote(0.1f, "a"));  // 6 frames of 1/60 s
    RunFrames(10);
    EXPECT_EQ(waiter.steps, (std::vector<std::string>{"a@6"}));
}

TEST_F(RoutineTest, WaitZeroResumesOnALaterFrameNotTheSameOne) {
    RunFrames(1);
    // Started after frame 1, so the earliest resume is in frame 2. The check before the next
    // RunFrames shows that even a wait of zero gives up control first.
    waiter.StartRoutine(waiter.WaitThenNote(0, "zero"));
    EXPECT_TRUE(waiter.steps.empty());
    RunFrames(1);
    EXPECT_EQ(waiter.steps, (std::vector<std::string>{"zero@2"}));
}

TEST_F(RoutineTest, TimeScaleZeroFreezesWaitsButNotNextFrame) {
    runtime.GetTime().SetTimeScale(0);
    waiter.StartRoutine(waiter.WaitThenNote(0.05f, "frozen"));
    waiter.StartRoutine(waiter.NextFrameTwice());
    RunFrames(100);
    // NextFrame counts frames, not scaled time, so both of its steps finish while the wait makes
    // no progress.
    EXPECT_EQ(waiter.steps, (std::vector<std::string>{"next@1", "next@2"}));
    runtime.GetTime().SetTimeScale(1);
    RunFrames(3);
    // With the scale back at 1, 0.05 s takes 3 frames of 1/60 s: 100 frozen frames plus 3 gives
    // frame 103.
    EXPECT_EQ(waiter.steps.back(), "frozen@103");
    runtime.GetTime().SetTimeScale(1);
}

TEST_F(RoutineTest, TwoInstancesOfOneRoutineRunSideBySide) {
    waiter.StartRoutine(waiter.Repeat(0.05f, 3));
    RunFrames(1);
    waiter.StartRoutine(waiter.Repeat(0.05f, 3));
    RunFrames(30);
    // Three ticks from each instance. Each needs about 9 frames, so 30 are enough for both to
    // finish and leave the live count at zero.
    EXPECT_EQ(waiter.steps.size(), 6u);
    EXPECT_EQ(scene.Routines().LiveCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheOwnerDropsItsRoutinesForGood) {
    waiter.StartRoutine(waiter.Repeat(0.05f, 100));
    RunFrames(10);
    // Later ticks are measured against this count, so the 30 frames after reactivation would
    // reveal a routine that was merely paused.
    std::size_t before = waiter.steps.size();
    waiter.Object().SetActive(false);
    RunFrames(10);
    waiter.Object().SetActive(true);
    RunFrames(30);
    EXPECT_EQ(waiter.steps.size(), before);
    EXPECT_EQ(scene.Routines().LiveCount(), 0u);
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectEndsItsStepThenStops) {
    waiter.StartRoutine(waiter.DeactivateSelfAfter(0.05f));
    RunFrames(20);
    EXPECT_EQ(waiter.steps, (std::vector<std::string>{"after-deactivate"}));
}

TEST_F(RoutineTest, DestroyingTheOwnerDropsTheRoutine) {
    waiter.StartRoutine(waiter.Repeat(0.05f, 100));
    // The object goes only at the end of the next frame, so the routine is still alive when this
    // call returns.
    scene.Destroy(&waiter.Object());
    RunFrames(10);
    EXPECT_EQ(scene.Routines().LiveCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectRunsNothing) {
    waiter.Object().SetActive(false);
    // The start is dropped, not put off: activating the object afterwards does not bring the
    // routine back.
    waiter.StartRoutine(waiter.WaitThenNote(0, "x"));
    waiter.Object().SetActive(true);
    RunFrames(5);
    EXPECT_TRUE(waiter.steps.empty());
}

}  // namespace
}  // namespace engine::testing
