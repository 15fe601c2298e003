// Graph files: what they may say, and how a file at fault is reported.
#include <gtest/gtest.h>

#include "engine/data/load_error.hpp"
#include "tests/engine/anim/anim_rig.hpp"

namespace engine::testing {
namespace {

using engine::Json;

// Tests of graph files take two routes. The fixture tests spawn a template whose controller names
// a graph, step frames, then compare the log that the recording hook and event sink share; fixture
// setup clears that log. The reader tests hand JSON straight to the reader, with neither scene nor
// file, and check either the graph it builds or the error it throws. The small builders below each
// change one part of a graph that reads well, so a refusal can be traced to that change.
class AnimGraphFileTest : public AnimFixture {
  protected:
    /// A copy of a template that carries a controller playing `graphName` and an event sink.
    engine::SceneObject* SpawnWithGraph(const std::string& graphName) {
        // Both component types are looked up by registered name. "AnimEventSink" exists only
        // because the fixture's SetUp adds it, so this helper must be called from a test body.
        Json doc = {{"object",
                     {{"name", "Door"},
                      {"components",
                       {{{"type", "AnimEventSink"}},
                        {{"type", "AnimController"}, {"graph", graphName}}}}}}};
        // The template is named after the graph, so spawning "door" twice adds "Door_door" twice.
        // The second Add must be accepted for two doors to stand side by side.
        return scene.Spawn(runtime.Templates().Add("Door_" + graphName, doc), {0, 0});
    }
};

TEST_F(AnimGraphFileTest, TheGraphFieldPlaysAFileWithItsHooksAndEvents) {
    engine::SceneObject* door = SpawnWithGraph("door");
    auto& anim = *door->GetComponent<engine::AnimController>();
    Step();
    EXPECT_EQ(anim.CurrentStateName(), "Closed");
    anim.SetTrigger("Open");
    // 40 frames are about 0.67 s, which leaves room for the frame that takes the trigger and for
    // the whole opening pass.
    Step(40);  // the opening pass takes 0.5 s; the event comes at its end
    // The hook without field values keeps an empty label and so logs ".update" once a frame. Those
    // lines are dropped because their number depends on the frame count; the order of the rest is
    // what matters.
    std::erase(HookCalls(), ".update");
    // Two "closed.update" lines are expected: one from the single step above, one from the frame
    // on which the trigger is taken. "Say open" shows that the event reached the sink's operation
    // with its text argument.
    EXPECT_EQ(HookCalls(), (Strings{"closed.enter", "closed.update", "closed.update", "closed.exit",
                                    ".enter", "Say open"}))
        << "hooks by data, with and without field values";
    EXPECT_EQ(anim.CurrentSprite(), "door_open");
    EXPECT_EQ(anim.CurrentFrame(), 3);
}

TEST_F(AnimGraphFileTest, EachControllerHasItsOwnHooksAndSharesTheGraph) {
    auto& a = *SpawnWithGraph("door")->GetComponent<engine::AnimController>();
    auto& b = *SpawnWithGraph("door")->GetComponent<engine::AnimController>();
    Step();
    // No frame is stepped between the two calls, so the counts below also require Play to enter a
    // state at once instead of on the next tick.
    a.Play("Opening");
    a.Play("Closed");
    // The first controller entered "Closed" on its first step and again through Play, which makes
    // 2. The second stays at 1, which it could not if the hook objects belonged to the shared
    // graph.
    EXPECT_EQ(a.GetHook<RecordingHook>("Closed")->visits, 2);
    EXPECT_EQ(b.GetHook<RecordingHook>("Closed")->visits, 1);
    // The pointers are equal, so nothing belonging to one controller may be stored in the graph.
    EXPECT_EQ(a.Graph(), b.Graph());
}

TEST_F(AnimGraphFileTest, HooksAddedInCodeOutliveAGraphChange) {
    auto* anim = scene.CreateObject("Door")->AddComponent<engine::AnimController>();
    // No graph is set yet, so the hook has to be kept under the state's name until a graph with a
    // "Closed" state arrives.
    anim->AddHook("Closed", std::make_unique<RecordingHook>("code"));
    anim->SetGraph(nullptr);
    anim->graph = "door";  // named after creation: read before the first tick
    Step();
    // Updates are removed for both labels, leaving only the order of the two enters to compare.
    std::erase(HookCalls(), "closed.update");
    std::erase(HookCalls(), "code.update");
    EXPECT_EQ(HookCalls(), (Strings{"closed.enter", "code.enter"})) << "graph hooks come first";
}

TEST_F(AnimGraphFileTest, FileErrorsNameTheFile) {
    const std::pair<const char*, const char*> cases[] = {
        {"broken", "broken.json: not valid JSON"},
        {"missing", "missing.json: no such animation graph"},
        {"misspelt", "misspelt.json: transition 0 (Idle -> Run): condition 0: no parameter 'Sped'"},
        {"../door", "no animation graph named '../door'"},
    };
    // No frame is stepped in this loop, so the error must come out of the spawn itself. An
    // exception of another type would escape and end the test.
    for (auto [name, message] : cases) {
        try {
            SpawnWithGraph(name);
            ADD_FAILURE() << name << " loaded";
        } catch (const engine::LoadError& e) {
            // The text is searched for anywhere in the message, so a folder may stand before the
            // file name. The "../door" row expects different words from the "missing" row: it is
            // refused as a name, not reported as a file that was not found.
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

// One row of the fault table: a document the reader must refuse and the beginning of the error it
// must give.
struct BadGraph {
    Json doc;
    const char* message;  // after "test.json: "
};

// Adds to a well-formed two-state graph.
Json Good() {
    // One int, one trigger and one float let the condition rows try the value rules of each kind.
    // Both states have 4 frames at 8 fps, so they last 0.5 s, which the event rows rely on.
    return {{"states", {LoopState("Idle"), LoopState("Run")}},
            {"parameters",
             {{{"name", "Speed"}, {"type", "int"}},
              {{"name", "Go"}, {"type", "trigger"}},
              {{"name", "Height"}, {"type", "float"}}}}};
}

// Replaces the whole value under a top-level key, or adds the key if it is new. Passing
// "parameters" therefore drops Speed, Go and Height, which does no harm while the graph has no
// transitions.
Json With(const char* key, Json value) {
    Json g = Good();
    g[key] = std::move(value);
    return g;
}

// Patches the second state, so the expected messages say 'Run'; reordering the states in Good
// would break them. The patch replaces whole values key by key and leaves the state's other keys
// alone.
Json WithState(Json patch) {
    Json g = Good();
    g["states"][1].update(patch);
    return g;
}

// Makes a list of exactly one transition, which is why the messages say "transition 0".
// Json::array states the list outright instead of leaving the braces to be interpreted.
Json WithTransition(Json t) {
    return With("transitions", Json::array({std::move(t)}));
}

TEST(AnimGraphReadTest, EveryFaultNamesTheFileAndTheItem) {
    // A row should hold one fault only, or another error may be reported first. The rows with a
    // misspelt state carry an exit time for that reason, since a transition with neither
    // conditions nor exit time is refused too. Limits follow from the base graph: an event at 2
    // seconds lies outside a state of 4 / 8 = 0.5 s.
    const BadGraph cases[] = {
        {Json::array(), "a graph is a JSON object"},
        {{{"states", Json::array()}}, "\"states\" must be a list of at least one state"},
        {With("stats", 1), "unknown key 'stats'"},
        {{{"states", {{{"fps", 8}, {"frames", 1}}}}},
         "state 0: every state needs a \"name\" string"},
        {{{"states", {LoopState("A"), LoopState("A")}}}, "state 'A': named twice"},
        {{{"states", {LoopState("any")}}}, "state 0: \"any\" names every state"},
        {WithState({{"fps", 0}}), "state 'Run': \"fps\" must be a number above 0"},
        {WithState({{"fps", "fast"}}), "state 'Run': \"fps\" must be a number above 0"},
        {WithState({{"frames", Json::array()}}), "state 'Run': \"frames\" must be a list"},
        {WithState({{"frames", 100000}}), "state 'Run': \"frames\" must be a list"},
        {WithState({{"frames", {0, -1}}}), "state 'Run': frame 1 must be a sheet frame index"},
        {WithState({{"loop", "yes"}}), "state 'Run': \"loop\" must be true or false"},
        {WithState({{"spirte", "hero"}}), "state 'Run': unknown key 'spirte'"},
        {WithState({{"events", {{{"time", 1.5}, {"call", "Throw"}}}}}),
         "state 'Run': event 0: \"time\" must be a normalised time from 0 to 1"},
        {WithState({{"events", {{{"seconds", 2}, {"call", "Throw"}}}}}),
         "state 'Run': event 0: \"seconds\" must lie within the state's length"},
        {WithState({{"events", {{{"time", 0.5}, {"seconds", 0.1}, {"call", "Throw"}}}}}),
         "state 'Run': event 0: give either \"time\" (normalised) or \"seconds\""},
        {WithState({{"events", {{{"time", 0.5}}}}}),
         "state 'Run': event 0: \"call\" must name an operation"},
        {WithState({{"events", {{{"time", 0.5}, {"call", "Hit"}, {"arg", {1, 2}}}}}}),
         "state 'Run': event 0: \"arg\" must be a number or a string"},
        {WithState({{"events", {{{"time", 0.5}, {"call", "Hit"}, {"arg", 1e300}}}}}),
         "state 'Run': event 0: \"arg\" is beyond float range"},
        {WithState({{"hooks", {"NoSuchHook"}}}), "state 'Run': hook 0: no hook type 'NoSuchHook'"},
        {WithState({{"hooks", {{{"type", "RecordingHook"}, {"lable", "x"}}}}}),
         "state 'Run': hook 0 (RecordingHook): field 'lable': unknown field 'lable'"},
        {WithState({{"hooks", {{{"type", "RecordingHook"}, {"label", 3}}}}}),
         "state 'Run': hook 0 (RecordingHook): field 'label': expected a string"},
        {With("parameters", {{{"name", "P"}, {"type", "integer"}}}),
         "parameter 'P': \"type\" must be \"bool\", \"int\", \"float\" or \"trigger\""},
        {With("parameters", {{{"name", "P"}, {"type", "int"}}, {{"name", "P"}, {"type", "bool"}}}),
         "parameter 'P': named twice"},
        {With("parameters", {{{"name", "P"}, {"type", "int"}, {"default", 1.5}}}),
         "parameter 'P': \"default\": expected a whole number"},
        {With("parameters", {{{"name", "P"}, {"type", "trigger"}, {"default", true}}}),
         "parameter 'P': \"default\": a trigger has no value"},
        {WithTransition({{"from", "Idle"}, {"to", "Walk"}, {"exitTime", 1}}),
         "transition 0 (Idle -> Walk): no state 'Walk'"},
        {WithTransition({{"from", "Idel"}, {"to", "Run"}, {"exitTime", 1}}),
         "transition 0 (Idel -> Run): no state 'Idel'"},
        {WithTransition({{"from", "Idle"}, {"to", "Run"}}),
         "transition 0 (Idle -> Run): a transition needs conditions or an exit time"},
        {WithTransition({{"from", "Idle"}, {"to", "Run"}, {"exitTime", -1}}),
         "transition 0 (Idle -> Run): \"exitTime\" must be null or a normalised time"},
        {WithTransition(
             {{"from", "Idle"}, {"to", "Run"}, {"exitTime", 1}, {"canTransitionToSelf", true}}),
         "transition 0 (Idle -> Run): \"canTransitionToSelf\" applies to \"any\" transitions only"},
        {WithTransition({{"from", "Idle"},
                         {"to", "Run"},
                         {"conditions", {{{"param", "Speed"}, {"op", "bigger"}, {"value", 1}}}}}),
         "transition 0 (Idle -> Run): condition 0: unknown op 'bigger'"},
        {WithTransition(
             {{"from", "Idle"},
              {"to", "Run"},
              {"conditions", {{{"param", "Speed"}, {"op", "equals"}, {"value", true}}}}}),
         "transition 0 (Idle -> Run): condition 0: \"value\": expected a whole number"},
        {WithTransition({{"from", "Idle"},
                         {"to", "Run"},
                         {"conditions", {{{"param", "Height"}, {"op", "equals"}, {"value", 1}}}}}),
         "transition 0 (Idle -> Run): condition 0: float 'Height' takes \"greater\" or \"less\""},
        {WithTransition({{"from", "Idle"},
                         {"to", "Run"},
                         {"conditions", {{{"param", "Go"}, {"value", true}}}}}),
         "transition 0 (Idle -> Run): condition 0: trigger 'Go' takes no value"},
        {WithTransition({{"from", "Idle"}, {"to", "Run"}, {"conditions", {{{"param", "Speed"}}}}}),
         "transition 0 (Idle -> Run): condition 0: \"value\" is missing"},
        {With("default", "Walk"), "\"default\": no state 'Walk'"},
    };
    // This is a plain TEST without the fixture's SetUp, so it registers the hook type itself.
    // Otherwise the rows about hook fields would stop at the unknown type.
    engine::StateHookRegistry::Global().Add<RecordingHook>("RecordingHook");
    for (const BadGraph& c : cases) {
        try {
            engine::ReadAnimGraph(c.doc, "test.json", nullptr);
            // With no error to quote, the document is printed to show which row was let through.
            ADD_FAILURE() << "accepted: " << c.doc.dump();
        } catch (const engine::LoadError& e) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. A row may leave off the end of a message, as the two "frames" rows do, but not
            // its beginning.
            EXPECT_EQ(std::string(e.what()).rfind(std::string("test.json: ") + c.message, 0), 0u)
                << e.what();
        }
    }
}

TEST(AnimGraphReadTest, AWellFormedGraphReadsAsWritten) {
    Json doc = WithTransition({{"from", "any"},
                               {"to", "Run"},
                               {"canTransitionToSelf", true},
                               {"conditions", {{{"param", "Go"}, {"op", "set"}}}}});
    // The event time is given in seconds here to check its conversion: 0.25 s into a state of 0.5
    // s is stored as 0.5.
    doc["states"][1]["events"] = {{{"seconds", 0.25}, {"call", "Step"}, {"arg", 3}}};
    doc["default"] = "Run";
    engine::AnimGraph g = engine::ReadAnimGraph(doc, "test.json", nullptr);
    ASSERT_EQ(g.states.size(), 2u);
    // The file names the default state; the graph holds its index, and "Run" is the second state.
    EXPECT_EQ(g.defaultState, 1);
    // A plain count in the file, here 4, is expanded to the sheet frames 0 to 3.
    EXPECT_EQ(g.states[1].frames, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_DOUBLE_EQ(g.states[1].Length(), 0.5);
    ASSERT_EQ(g.states[1].events.size(), 1u);
    EXPECT_FLOAT_EQ(g.states[1].events[0].time, 0.5f);
    // A whole number must stay an int in the variant; std::get would throw if it had been stored
    // as a float.
    EXPECT_EQ(std::get<int>(g.states[1].events[0].arg), 3);
    // A transition from "any" is kept in a list of its own, apart from those that start in a named
    // state.
    ASSERT_EQ(g.anyTransitions.size(), 1u);
    EXPECT_TRUE(g.anyTransitions[0].canTransitionToSelf);
    EXPECT_EQ(g.anyTransitions[0].conditions[0].op, engine::AnimConditionOp::TriggerSet);
}

}  // namespace
}  // namespace engine::testing
