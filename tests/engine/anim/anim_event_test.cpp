// Animation events: each pass of an event's time calls the named operation once.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.hpp"
#include "tests/engine/anim/anim_rig.hpp"

namespace engine::testing {
namespace {

using engine::Json;

// One state of 0.5 s (4 frames at 8 fps) with the given events.
Json WithEvents(bool loop, const Json& events) {
    // Replaces the helper's own loop and events settings, leaving its frames and rate alone.
    Json a = LoopState("A");
    a["loop"] = loop;
    a["events"] = events;
    return {{"states", {a}}};
}

int Count(const std::string& call) {
    // Matches whole entries in the shared log, which holds event calls as well as hook calls. An
    // operation with an argument is logged with it, as in "Say first".
    return static_cast<int>(std::count(HookCalls().begin(), HookCalls().end(), call));
}

// One event at one normalised time, the ticks to run, and how often it must have been called by
// then.
struct EventCase {
    bool loop;
    float time;  // normalised
    int frames;  // of 1/60 s
    int calls;
    friend void PrintTo(const EventCase& c, std::ostream* os) {
        *os << (c.loop ? "loop" : "one-shot") << " t=" << c.time << " after " << c.frames
            << " frames";
    }
};

// Plays a single state with a single event for a set number of ticks and counts the calls. The
// rows pair looping and one-shot states with times at the start, in the middle and at the end of a
// pass.
class AnimEventPassTest : public AnimFixture, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AnimEventPassTest, FiresOncePerPassOfItsTime) {
    const EventCase& c = GetParam();
    Animated(WithEvents(c.loop, {{{"time", c.time}, {"call", "Throw"}}}));
    Step(c.frames);
    EXPECT_EQ(Count("Throw"), c.calls);
}

// 50 ticks are 0.833 s, or 1.67 passes of 0.5 s. An event at 0 is therefore met at 0 s and 0.5 s,
// and one at 1 only at 0.5 s. The one-shot rows run 3.3 s, far past the end, and must not repeat.
INSTANTIATE_TEST_SUITE_P(
    Passes, AnimEventPassTest,
    ::testing::Values(EventCase{true, 0.5f, 14, 0},  // 0.233 s: not yet at 0.25 s
                      EventCase{true, 0.5f, 16, 1},  // just past it
                      EventCase{true, 0.5f, 50, 2},  // 0.25 s and 0.75 s
                      EventCase{true, 0.0f, 1, 1},   // the start of the first pass
                      EventCase{true, 0.0f, 50, 2},  // 0 s and 0.5 s
                      EventCase{true, 1.0f, 50, 1},  // the end of the first pass only
                      EventCase{false, 0.5f, 200, 1}, EventCase{false, 0.0f, 200, 1},
                      EventCase{false, 1.0f, 200, 1}));

class AnimEventTest : public AnimFixture {};

TEST_F(AnimEventTest, ATickThatJumpsOverTheTimeStillCallsOnce) {
    // 0.1 s passes: one 0.25 s frame jumps over two and a half of them.
    Json a = {{"name", "Spin"},
              {"fps", 10},
              {"frames", 1},
              {"events", {{{"time", 0.5}, {"call", "Throw"}}}}};
    // Lasts 0.5 s, and its two events at 0.1 s and 0.2 s both fall within the single frame below.
    Json b = {{"name", "Once"},
              {"fps", 8},
              {"frames", 4},
              {"loop", false},
              {"events",
               {{{"seconds", 0.1}, {"call", "Say"}, {"arg", "first"}},
                {{"seconds", 0.2}, {"call", "Say"}, {"arg", "second"}}}}};
    Animated({{"states", {a}}});
    Animated({{"states", {b}}}, "Other");
    runtime.Frame(0.25f);
    EXPECT_EQ(HookCalls(), (Strings{"Throw", "Say first", "Say second"}));
    // Brings the total to 0.5 s. The loop passes its event again, while the one-shot has no second
    // pass to repeat its own.
    runtime.Frame(0.25f);
    EXPECT_EQ(Count("Throw"), 2);
    EXPECT_EQ(Count("Say first"), 1);
}

TEST_F(AnimEventTest, ArgumentsReachTheOperationAsItsOwnType) {
    Animated(WithEvents(false, {{{"time", 0.0}, {"call", "Hit"}, {"arg", 2}},
                                {{"time", 0.1}, {"call", "Hit"}, {"arg", 0.5}}}));
    Step(10);
    // The arguments were written as the whole number 2 and as 0.5, and both reach the operation as
    // a float.
    EXPECT_EQ(HookCalls(), (Strings{"Hit " + std::to_string(2.0f), "Hit " + std::to_string(0.5f)}));
}

TEST_F(AnimEventTest, AnEventMayDriveTheControllerItself) {
    // SetTrigger is an operation of the controller itself, with the name of the trigger as its
    // argument.
    Json doc = WithEvents(false, {{{"time", 0.5}, {"call", "SetTrigger"}, {"arg", "Done"}}});
    doc["states"].push_back(LoopState("B"));
    doc["parameters"] = {{{"name", "Done"}, {"type", "trigger"}}};
    doc["transitions"] = {{{"from", "A"}, {"to", "B"}, {"conditions", {{{"param", "Done"}}}}}};
    engine::SceneObject* o = scene.CreateObject("Plain");  // no other component to answer
    auto* anim = o->AddComponent<engine::AnimController>();
    anim->SetGraph(Graph(doc));
    // 0.233 s, just short of the event at 0.25 s.
    Step(14);
    EXPECT_TRUE(anim->IsInState("A"));
    Step(2);
    EXPECT_TRUE(anim->IsInState("B")) << "the event's trigger is seen in the same tick";
}

TEST_F(AnimEventTest, AMissingOperationIsLoggedOnce) {
    engine::LogCapture log;
    Animated(WithEvents(true, {{{"time", 0.5}, {"call", "Nope"}}}));
    // Two seconds are four passes, so the missing operation is asked for about four times and
    // logged once.
    Step(120);
    EXPECT_EQ(log.Count("AnimController 'Hero': state 'A': no operation 'Nope' for its event"), 1);
}

TEST_F(AnimEventTest, AnEventThatDeactivatesTheObjectEndsTheTick) {
    struct Vanish : engine::Component {
        // Makes Go callable by name, which is how the event below finds it.
        static void Describe(engine::Describer<Vanish>& d) { d.Operation("Vanish", &Vanish::Go); }
        void Go() { Object().SetActive(false); }
    };
    // The type must be registered before it is added to an object. The registry is global, hence a
    // name that belongs to this test.
    engine::ComponentRegistry::Global().Add<Vanish>("AnimTestVanish");
    // 0.45 of 0.5 s: the 14th tick of 1/60 s.
    Json doc = WithEvents(
        false, {{{"time", 0.45}, {"call", "Vanish"}}, {{"time", 0.45}, {"call", "Throw"}}});
    auto& anim = Animated(doc);
    anim.Object().AddComponent<Vanish>();
    anim.AddHook("A", std::make_unique<RecordingHook>("A"));
    Step(20);
    EXPECT_FALSE(anim.Object().ActiveSelf());
    // Both events share one time and are called in the order listed, so the second would be next
    // when the object goes inactive.
    EXPECT_EQ(Count("Throw"), 0);
    // The event lies at 0.225 s. Tick 13 ends at 0.217 s and still updates the hook, and tick 14
    // at 0.233 s calls the event.
    EXPECT_EQ(Count("A.update"), 13) << "no update in the tick that deactivated the object";
}

}  // namespace
}  // namespace engine::testing
