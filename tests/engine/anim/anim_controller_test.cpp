// Parameters, transitions, hooks and state time of the animation controller.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "tests/engine/anim/anim_rig.hpp"

namespace engine::testing {
namespace {

using engine::Json;

// A and B hand over to each other on the same trigger; C waits for a bool before going to A.
Json PingPong() {
    // Without a "default" key the graph starts in A, the first state. C cannot leave at first,
    // because Open starts false.
    return {
        {"states", {LoopState("A"), LoopState("B"), LoopState("C")}},
        {"parameters",
         {{{"name", "Go"}, {"type", "trigger"}}, {{"name", "Open"}, {"type", "bool"}}}},
        {"transitions",
         {{{"from", "A"}, {"to", "B"}, {"conditions", {{{"param", "Go"}}}}},
          {{"from", "B"}, {"to", "A"}, {"conditions", {{{"param", "Go"}}}}},
          {{"from", "C"}, {"to", "A"}, {"conditions", {{{"param", "Open"}, {"value", true}}}}}}}};
}

// Tests build a graph as JSON, Animated puts it on an object called Hero unless told otherwise,
// and Step runs one or more frames of 1/60 s. Results are read from the controller itself or from
// HookCalls, the log in which recording hooks note enter, update and exit in the order they
// happen.
class AnimControllerTest : public AnimFixture {};

TEST_F(AnimControllerTest, ATriggerSetOnceIsConsumedByExactlyOneTransition) {
    auto& anim = Animated(PingPong());
    Step();
    anim.SetTrigger("Go");
    Step(5);
    EXPECT_EQ(anim.CurrentStateName(), "B");
    // The state alone does not settle it: a trigger that was never used up would bounce between A
    // and B each tick and, after five ticks, also stand in B.
    EXPECT_FALSE(anim.GetBool("Go"));
}

TEST_F(AnimControllerTest, ATriggerStaysSetUntilATransitionUsesIt) {
    Json doc = PingPong();
    // From C the sole way out asks for Open, so nothing can use the trigger yet.
    doc["default"] = "C";
    auto& anim = Animated(doc);
    anim.SetTrigger("Go");
    Step(10);
    EXPECT_EQ(anim.CurrentStateName(), "C");
    EXPECT_TRUE(anim.GetBool("Go"));
    anim.SetBool("Open", true);
    Step();  // C -> A
    Step();  // A -> B takes the trigger
    // Further ticks show that the trigger was spent, as B would otherwise hand back to A.
    Step(5);
    EXPECT_EQ(anim.CurrentStateName(), "B");
    EXPECT_FALSE(anim.GetBool("Go"));
}

TEST_F(AnimControllerTest, ResetTriggerClearsItBeforeAnyTransitionSeesIt) {
    auto& anim = Animated(PingPong());
    Step();
    anim.SetTrigger("Go");
    anim.ResetTrigger("Go");
    Step(5);
    EXPECT_EQ(anim.CurrentStateName(), "A");
}

TEST_F(AnimControllerTest, HooksSeeExitOfTheOldStateThenEnterOfTheNewThenItsUpdates) {
    auto& anim = Animated(PingPong());
    anim.AddHook("A", std::make_unique<RecordingHook>("A"));
    anim.AddHook("B", std::make_unique<RecordingHook>("B"));
    Step();
    anim.SetTrigger("Go");
    // In the first of these ticks A still gets its update before it is left, and B is entered but
    // not updated. B's first update belongs to the second tick.
    Step(2);
    // Play takes effect at once: the exit and enter calls are in the log without another tick.
    anim.Play("A");
    EXPECT_EQ(HookCalls(), (Strings{"A.enter", "A.update",            // default state, first tick
                                    "A.update", "A.exit", "B.enter",  // the transition's tick
                                    "B.update",                       // the next tick
                                    "B.exit", "A.enter"}));           // Play
}

TEST_F(AnimControllerTest, AHookKeepsItsFieldsBetweenVisitsAndOnlyPlayFromStartReenters) {
    auto& anim = Animated(PingPong());
    // AddHook returns the hook as its base type. The cast is valid because the object passed in on
    // the same line is a RecordingHook.
    auto& hook =
        static_cast<RecordingHook&>(anim.AddHook("A", std::make_unique<RecordingHook>("A")));
    Step();
    anim.Play("B");
    anim.Play("A");
    // One visit from the first tick, which entered the default state, and one from the return by
    // Play.
    EXPECT_EQ(hook.visits, 2);
    // Asked for on every tick, as a dying hero's health does: the state plays on.
    for (int i = 0; i < 20; ++i) {
        anim.Play("A");
        Step();
    }
    EXPECT_EQ(hook.visits, 2);
    // 20 ticks are 0.333 s of a 0.5 s state, about 0.67. Had each Play restarted the state, the
    // time would never get past a tick or so.
    EXPECT_GT(anim.NormalizedTime(), 0.6f);
    anim.PlayFromStart("A");
    EXPECT_EQ(hook.visits, 3);
    // Exact equality holds because the time is set back to zero and no tick has run since.
    EXPECT_EQ(anim.NormalizedTime(), 0.0f);
    // The same object after three visits, which is why its fields survive.
    EXPECT_EQ(anim.GetHook<RecordingHook>("A"), &hook);
}

// One row of the condition table: a parameter of the given type is set to one value and compared
// with another by op, and fires says whether the transition should be taken.
struct ConditionCase {
    const char* type;
    const char* op;
    Json value;  // the condition's operand
    Json set;    // what the parameter is set to
    bool fires;
    // Found by GoogleTest through the argument's type, so a failing row prints as readable text
    // instead of raw bytes.
    friend void PrintTo(const ConditionCase& c, std::ostream* os) {
        *os << c.type << " " << c.op << " " << c.value.dump() << " set to " << c.set.dump();
    }
};

class AnimConditionTest : public AnimFixture,
                          public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(AnimConditionTest, TransitionFiresExactlyWhenItsConditionHolds) {
    const ConditionCase& c = GetParam();
    Json doc = {{"states", {LoopState("A"), LoopState("B")}},
                {"parameters", {{{"name", "P"}, {"type", c.type}}}},
                {"transitions",
                 {{{"from", "A"},
                   {"to", "B"},
                   {"conditions", {{{"param", "P"}, {"op", c.op}, {"value", c.value}}}}}}}};
    auto& anim = Animated(doc);
    // Copied to a std::string so that the comparisons below compare text and not pointers.
    std::string type = c.type;
    if (type == "bool") anim.SetBool("P", c.set.get<bool>());
    if (type == "int") anim.SetInteger("P", c.set.get<int>());
    if (type == "float") anim.SetFloat("P", c.set.get<float>());
    // One tick is enough, since a transition out of the default state can fire on the very first
    // one.
    Step();
    EXPECT_EQ(anim.IsInState("B"), c.fires);
}

// The rows with equal values pin down that greater and less are strict: 2 is not greater than 2.
// The float values 0.25, 0.5 and 0.75 are exact in binary, so no rounding blurs the boundary.
// Float has no equals row because the graph reader refuses that pairing.
INSTANTIATE_TEST_SUITE_P(Ops, AnimConditionTest,
                         ::testing::Values(ConditionCase{"bool", "equals", true, true, true},
                                           ConditionCase{"bool", "equals", true, false, false},
                                           ConditionCase{"bool", "equals", false, false, true},
                                           ConditionCase{"int", "equals", 1, 1, true},
                                           ConditionCase{"int", "equals", 1, 2, false},
                                           ConditionCase{"int", "notEquals", 0, -3, true},
                                           ConditionCase{"int", "notEquals", 0, 0, false},
                                           ConditionCase{"int", "greater", 2, 3, true},
                                           ConditionCase{"int", "greater", 2, 2, false},
                                           ConditionCase{"int", "less", 2, 1, true},
                                           ConditionCase{"int", "less", 2, 2, false},
                                           ConditionCase{"float", "greater", 0.5, 0.75, true},
                                           ConditionCase{"float", "greater", 0.5, 0.5, false},
                                           ConditionCase{"float", "less", 0.5, 0.25, true},
                                           ConditionCase{"float", "less", 0.5, 0.5, false}));

TEST_F(AnimControllerTest, AllConditionsOfATransitionMustHold) {
    Json doc = {
        {"states", {LoopState("A"), LoopState("B")}},
        {"parameters", {{{"name", "Go"}, {"type", "trigger"}}, {{"name", "N"}, {"type", "int"}}}},
        {"transitions",
         {{{"from", "A"},
           {"to", "B"},
           {"conditions",
            {{{"param", "Go"}}, {{"param", "N"}, {"op", "equals"}, {"value", 1}}}}}}}};
    auto& anim = Animated(doc);
    anim.SetTrigger("Go");
    // N is still 0, so the trigger's condition holds and the other one does not.
    Step(3);
    EXPECT_TRUE(anim.IsInState("A"));
    EXPECT_TRUE(anim.GetBool("Go")) << "a transition that does not fire consumes nothing";
    anim.SetInteger("N", 1);
    Step();
    EXPECT_TRUE(anim.IsInState("B"));
    EXPECT_FALSE(anim.GetBool("Go"));
}

TEST_F(AnimControllerTest, AnyStateTransitionsComeFirstAndDoNotReenterTheirTarget) {
    Json doc = {
        {"states", {LoopState("A"), LoopState("B"), LoopState("Die")}},
        {"parameters", {{{"name", "Dead"}, {"type", "bool"}}, {{"name", "Go"}, {"type", "bool"}}}},
        {"transitions",
         {{{"from", "A"}, {"to", "B"}, {"conditions", {{{"param", "Go"}, {"value", true}}}}},
          {{"from", "any"},
           {"to", "Die"},
           {"conditions", {{{"param", "Dead"}, {"value", true}}}}}}}};
    auto& anim = Animated(doc);
    auto& die =
        static_cast<RecordingHook&>(anim.AddHook("Die", std::make_unique<RecordingHook>("Die")));
    anim.SetBool("Go", true);
    anim.SetBool("Dead", true);
    // Both bools stay true for all ten ticks, so the way to Die is open again on each tick after
    // it was taken.
    Step(10);
    EXPECT_TRUE(anim.IsInState("Die"));
    // One visit although Dead still holds: an any-state transition skips the state it leads to
    // unless it is told otherwise.
    EXPECT_EQ(die.visits, 1);

    // Index 1 is the transition from any. The object that already runs keeps the graph it was
    // built with, so a second one is made from the changed document.
    doc["transitions"][1]["canTransitionToSelf"] = true;
    auto& again = Animated(doc, "Again");
    auto& hook =
        static_cast<RecordingHook&>(again.AddHook("Die", std::make_unique<RecordingHook>("X")));
    again.SetBool("Dead", true);
    Step(5);
    // Now the transition fires on each of the five ticks, the first from A and four from Die into
    // itself.
    EXPECT_EQ(hook.visits, 5);
}

// A one-shot state of 0.5 s (4 frames at 8 fps) and a way out of it.
Json OneShotThen(const Json& transition) {
    // The caller supplies just the exit time and conditions. The endpoints are filled in here on a
    // copy, so whatever "from" or "to" it passed would be replaced.
    Json a = LoopState("A");
    a["loop"] = false;
    Json t = transition;
    t["from"] = "A";
    t["to"] = "B";
    return {{"states", {a, LoopState("B")}},
            {"parameters", {{{"name", "Ok"}, {"type", "bool"}}}},
            {"transitions", {t}}};
}

TEST_F(AnimControllerTest, AnExitTimeAloneFiresWhenTheStateReachesIt) {
    auto& anim = Animated(OneShotThen({{"exitTime", 1}}));
    Step(29);  // 0.483 s
    EXPECT_TRUE(anim.IsInState("A"));
    // 29 ticks give 0.483 / 0.5, about 0.967: close to the end but not there.
    EXPECT_GT(anim.NormalizedTime(), 0.96f);
    // Goes to tick 31 and not 30, because 30 steps of 1/60 s add up to 0.5 s only within float
    // rounding and could land on either side.
    Step(2);  // past 0.5 s
    EXPECT_TRUE(anim.IsInState("B"));
}

TEST_F(AnimControllerTest, AnExitTimeWithConditionsWaitsForBoth) {
    auto& anim = Animated(
        OneShotThen({{"exitTime", 0.5}, {"conditions", {{{"param", "Ok"}, {"value", true}}}}}));
    // The condition holds from the start, so what keeps the state in A is the exit time alone.
    anim.SetBool("Ok", true);
    Step(14);  // 0.233 s: normalised 0.47
    EXPECT_TRUE(anim.IsInState("A"));
    // 16 ticks are 0.267 s, normalised 0.53, just past the exit time.
    Step(2);
    EXPECT_TRUE(anim.IsInState("B"));

    auto& late = Animated(
        OneShotThen({{"exitTime", 0.5}, {"conditions", {{{"param", "Ok"}, {"value", true}}}}}),
        "Late");
    // A full second, normalised 2, so the exit time of 0.5 is long past while Ok is still false.
    Step(60);
    EXPECT_TRUE(late.IsInState("A")) << "the exit time is a lower bound, not a deadline";
    late.SetBool("Ok", true);
    Step();
    EXPECT_TRUE(late.IsInState("B"));
}

TEST_F(AnimControllerTest, TimeScaleZeroFreezesStateTimeFramesAndExitTimes) {
    auto& anim = Animated(OneShotThen({{"exitTime", 1}}));
    Step(10);
    // Ten ticks in, a third of the way through the state.
    const float time = anim.NormalizedTime();
    const int frame = anim.CurrentFrame();
    runtime.GetTime().SetTimeScale(0);
    // Two seconds of frames, four times the state's length, so a clock that still ran would fire
    // the exit time.
    Step(120);
    // Compared exactly, as a time scale of zero must add nothing at all.
    EXPECT_EQ(anim.NormalizedTime(), time);
    EXPECT_EQ(anim.CurrentFrame(), frame);
    EXPECT_TRUE(anim.IsInState("A"));
    runtime.GetTime().SetTimeScale(1);
    // Together with the ten ticks before the pause this makes 0.667 s of state time, past the exit
    // at 0.5 s.
    Step(30);
    EXPECT_TRUE(anim.IsInState("B"));
}

TEST_F(AnimControllerTest, FramesFollowTheStateTimeLoopingOrHoldingTheLast) {
    Json idle = {{"name", "Idle"}, {"sprite", "hero_idle"}, {"fps", 8}, {"frames", {0, 1, 2, 1}}};
    Json die = {
        {"name", "Die"}, {"sprite", "hero_die"}, {"fps", 8}, {"loop", false}, {"frames", {3, 4}}};
    auto& anim = Animated({{"states", {idle, die}}});
    // 1/60 s frames at 8 fps: a new sprite frame every 7.5 frames.
    const std::pair<int, int> loop[] = {{1, 0}, {8, 1}, {16, 2}, {23, 1}, {31, 0}, {38, 1}};
    int stepped = 0;
    for (auto [at, frame] : loop) {
        // The table counts from the start, so only the difference to the previous row is stepped.
        Step(at - stepped);
        stepped = at;
        EXPECT_EQ(anim.CurrentFrame(), frame) << "after " << at << " frames";
    }
    EXPECT_EQ(anim.CurrentSprite(), "hero_idle");
    anim.Play("Die");
    EXPECT_EQ(anim.CurrentSprite(), "hero_die");
    // Sheet frame 3 is the first entry of Die's list, not a position within the list.
    EXPECT_EQ(anim.CurrentFrame(), 3);
    Step(120);
    EXPECT_EQ(anim.CurrentFrame(), 4);
    // 120 ticks are 2 s of a 0.25 s state, about 8 passes. Checking against 7 leaves room for
    // rounding.
    EXPECT_GT(anim.NormalizedTime(), 7.0f) << "normalised time keeps counting past 1";
}

TEST_F(AnimControllerTest, UnknownNamesAreLoggedOnceAndChangeNothing) {
    // Created before the controller, so that it catches everything logged from here on.
    engine::LogCapture log;
    auto& anim = Animated(PingPong());
    Step();
    // Each mistake is made three times, yet each message is expected once.
    for (int i = 0; i < 3; ++i) {
        anim.Play("Nowhere");
        anim.SetInteger("Speed", 1);
        anim.SetInteger("Open", 1);  // a bool set as an int
    }
    Step();
    EXPECT_TRUE(anim.IsInState("A"));
    // The int was not converted: a set of the wrong type leaves the parameter as it was.
    EXPECT_FALSE(anim.GetBool("Open"));
    EXPECT_EQ(log.Count("AnimController 'Hero': no state 'Nowhere' to play"), 1);
    EXPECT_EQ(log.Count("AnimController 'Hero': no parameter 'Speed' in test.json"), 1);
    EXPECT_EQ(log.Count("AnimController 'Hero': parameter 'Open' is of another type"), 1);
}

TEST_F(AnimControllerTest, ParametersStartAtTheirDefaults) {
    Json doc = {{"states", {LoopState("A"), LoopState("B")}},
                {"parameters",
                 {{{"name", "Speed"}, {"type", "int"}, {"default", 2}},
                  {{"name", "Grounded"}, {"type", "bool"}, {"default", true}},
                  {{"name", "Height"}, {"type", "float"}, {"default", 1.5}}}},
                {"transitions",
                 {{{"from", "A"},
                   {"to", "B"},
                   {"conditions", {{{"param", "Speed"}, {"op", "greater"}, {"value", 1}}}}}}}};
    auto& anim = Animated(doc);
    // Read before any tick, so the defaults must be in place as soon as the graph is set.
    EXPECT_EQ(anim.GetInteger("Speed"), 2);
    EXPECT_TRUE(anim.GetBool("Grounded"));
    EXPECT_EQ(anim.GetFloat("Height"), 1.5f);
    // Nothing was set by hand: the default of 2 is what satisfies "greater than 1".
    Step();
    EXPECT_TRUE(anim.IsInState("B"));
}

}  // namespace
}  // namespace engine::testing
