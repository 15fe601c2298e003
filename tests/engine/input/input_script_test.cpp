// Timed input scripts: events act on their frame through the same widgets as touches, a
// replay is exact, unknown buttons are skipped with a log line, malformed scripts are refused.
#include "engine/input/input_script.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/data/json_reader.hpp"
#include "engine/data/load_error.hpp"
#include "tests/engine/ui/ui_rig.hpp"

namespace engine::testing {
namespace {

using Calls = std::vector<std::string>;
using nlohmann::json;

// The runtime is handed the script by address, so the script is a member of the fixture: it has to
// stay alive for as long as the test runs frames, well after Play has returned.
class ScriptTest : public ControlsTest {
  protected:
    void Play(const char* text) {
        // No file is read here. "script.json" is just the label that Parse puts in front of its
        // error messages.
        script = engine::InputScript::Parse(json::parse(text), "script.json");
        runtime.AddFrameHook(&script);
    }
    engine::InputScript script;
};

TEST_F(ScriptTest, EventsActOnTheirFrameAndFrameZeroIsTheFirst) {
    UseGameControls();
    // The events are listed out of order on purpose, with frame 20 before frame 0: the calls
    // expected below come in frame order, not list order. "move" appears in both its forms, a
    // single number and an [x, y] pair.
    Play(R"([{"frame": 20, "release": "ShootButton"},
             {"frame": 0, "tap": "PingButton"},
             {"frame": 10, "press": "ShootButton"},
             {"frame": 30, "key": "Escape"},
             {"frame": 0, "move": 1.0},
             {"frame": 5, "aim": [0.6, -0.8]},
             {"frame": 8, "move": [0, 0]}])");
    // Taken before the first frame runs, as the zero point for the logged frame counts. If it
    // reads 2, the first scripted frame logs 3, and 3 - 2 - 1 gives script frame 0.
    long long start = runtime.GetTime().FrameCount();
    std::vector<float> move;
    std::vector<float> aimY;
    // Pass i runs script frame i, and the sticks are read after that frame. A value set by an
    // event on frame 8 therefore already shows in move[8], while move[7] is the last one before
    // it.
    for (int i = 0; i < 40; ++i) {
        Frame();
        move.push_back(Stick("MoveJoystick").Horizontal());
        aimY.push_back(Stick("AimJoystick").Vertical());
    }
    // Four entries from seven events: the tap, press, release and key each log one call, while the
    // move and aim events log none.
    EXPECT_EQ(log->calls, (Calls{"ping", "shoot down", "shoot up", "pause"}));
    std::vector<long long> frames;
    frames.reserve(log->frames.size());
    for (long long f : log->frames) frames.push_back(f - start - 1);  // frames run before
    EXPECT_EQ(frames, (std::vector<long long>{0, 10, 20, 30}));
    EXPECT_EQ(move[0], 1.0f);
    EXPECT_EQ(move[7], 1.0f);
    EXPECT_EQ(move[8], 0.0f);
    EXPECT_EQ(aimY[4], 0.0f);
    EXPECT_FLOAT_EQ(aimY[5], -0.8f);
    EXPECT_FLOAT_EQ(aimY[39], -0.8f);  // holds until changed
}

TEST_F(ScriptTest, JoystickValuesHoldAcrossHidingAndSceneChanges) {
    // Both events sit on frame 0 and are not repeated, so any value seen later must have been held
    // by the script rather than sent again.
    Play(R"([{"frame": 0, "aim": [0, 1]}, {"frame": 0, "move": -0.5}])");
    // The stick is hidden before the first scripted frame, so the aim event falls due while it is
    // inactive. Frames 0 to 2 pass that way, and the value must show on the first frame after it
    // returns.
    Object("AimJoystick").SetActive(false);
    Frame(3);
    Object("Controls").FindChild("AimJoystick")->SetActive(true);
    Frame();
    EXPECT_EQ(Stick("AimJoystick").Vertical(), 1.0f);
    runtime.RequestReload();
    Frame();
    // The reload brings a new scene with new sticks, so the fixture's pointer is fetched again
    // before anything is looked up. The frame after that gives the script a chance to set its held
    // values on them.
    scene = runtime.ActiveScene();
    Frame();
    EXPECT_EQ(Stick("MoveJoystick").Horizontal(), -0.5f);
    EXPECT_EQ(Stick("AimJoystick").Vertical(), 1.0f);
}

TEST_F(ScriptTest, NamesThatMatchNoActiveButtonAreLoggedAndTheRestGoesOn) {
    // Created before Play so that it is already listening when the script is parsed and run.
    engine::LogCapture capture;
    Play(R"([{"frame": 1, "press": "FireButton"},
             {"frame": 1, "tap": "ShootButtonLeft"},
             {"frame": 2, "tap": "PauseButton"},
             {"frame": 3, "release": "FireButton"}])");
    // Runs script frames 0 to 4, one past the last event on frame 3.
    Frame(5);
    // One line per event rather than per name: the press on frame 1 and the release on frame 3
    // each log theirs. The pause on frame 2 shows that the misses on frame 1 do not stop the
    // script.
    EXPECT_EQ(capture.Count("Script: no active button 'FireButton'"), 2);
    EXPECT_EQ(capture.Count("Script: no active button 'ShootButtonLeft'"), 1);
    EXPECT_EQ(log->calls, Calls{"pause"});
}

// Moves by the movement stick, turns by the aim stick and drops a marker at a random place
// while the fire button is held: the whole state follows the script and the seed.
class Runner : public engine::Component {
  public:
    void PhysicsTick() override {
        engine::Scene& scene = GetScene();
        // The lookups are used unchecked, so a Runner needs a scene that holds both joysticks and
        // ShootButton, each with its component.
        auto* move = scene.FindByName("MoveJoystick")->GetComponent<engine::Joystick>();
        auto* aim = scene.FindByName("AimJoystick")->GetComponent<engine::Joystick>();
        engine::Vec3 p = Object().LocalPosition();
        Object().SetLocalPosition({p.x + move->Horizontal() * DeltaTime() * 5, p.y, p.z});
        // Not scaled by DeltaTime, unlike the move above: an aim of 0.7 adds 0.7 on each physics
        // step, so the final rotation also counts the steps taken.
        Object().SetLocalRotation(Object().LocalRotation() + aim->Vertical());
        auto* fire = scene.FindByName("ShootButton")->GetComponent<engine::Button>();
        // Both must agree, so the replay also depends on a scripted press showing up as a held
        // pointer in the input state, not just on the button.
        if (fire->IsPressed() && GetRuntime().Input().PointerHeld()) {
            engine::SceneObject* marker = scene.CreateObject("Marker", &Object());
            // Each marker draws one random number. The script decides how many draws are made, and
            // the seed decides where the markers land.
            marker->SetLocalPosition({GetRuntime().GetRandom().Range(-1.0f, 1.0f), 0, 0});
        }
    }
};

// Builds a new runtime for each call, so replays share no scene, clock or random state. The seed
// goes into the options before the runtime is constructed from them.
std::uint64_t ReplayHash(const char* text, std::uint64_t seed) {
    RegisterComponents();
    engine::RuntimeOptions options = UiFixtureOptions();
    options.seed = seed;
    engine::Runtime runtime(options);
    engine::Scene& scene = runtime.LoadScene("Controls");
    scene.CreateObject("Runner")->AddComponent<Runner>();
    engine::InputScript script = engine::InputScript::Parse(json::parse(text), "replay.json");
    runtime.AddFrameHook(&script);
    // The last event used below is on frame 150, so 240 frames leave 90 in which the final press
    // is still held and dropping markers.
    for (int i = 0; i < 240; ++i) runtime.Frame(kFrame);
    return scene.StateHash();
}

TEST(ScriptReplay, TheSameScriptAndSeedGiveTheSameStateAndAnotherScriptAnother) {
    const char* recorded = R"([{"frame": 0, "move": 1.0}, {"frame": 15, "aim": [0.7, 0.7]},
                               {"frame": 30, "press": "ShootButton"},
                               {"frame": 90, "release": "ShootButton"},
                               {"frame": 100, "move": -0.4}, {"frame": 120, "tap": "JumpButton"},
                               {"frame": 150, "press": "ShootButton"}])";
    // Releases one frame later than the recorded script and stops there, so the runner keeps
    // moving at 1.0 instead of turning back at frame 100.
    const char* other = R"([{"frame": 0, "move": 1.0}, {"frame": 15, "aim": [0.7, 0.7]},
                            {"frame": 30, "press": "ShootButton"},
                            {"frame": 91, "release": "ShootButton"}])";
    std::uint64_t first = ReplayHash(recorded, 5);
    EXPECT_EQ(ReplayHash(recorded, 5), first);
    EXPECT_NE(ReplayHash(other, 5), first);
    // The runner moves and turns exactly as before. Within Runner the seed affects just the marker
    // offsets, so this fails if they stop reaching the hash or stop following the seed.
    EXPECT_NE(ReplayHash(recorded, 6), first);
    EXPECT_NE(ReplayHash("[]", 5), first);
}

TEST(ScriptFile, MalformedScriptsAreRefusedWithTheFileTheEventAndTheReason) {
    // The json text must itself be valid JSON, because a syntax error throws the JSON library's
    // own exception, which the catch below does not take. The message is a fragment to be found in
    // the error, not the whole text.
    struct Case {
        const char* json;
        const char* message;
    };
    // Events are counted from 0, so the bad 7 in second place is "event 1". Among the frameTimes
    // cases, two runs of 9000000000000000000 would overflow a signed 64-bit sum, and two runs of
    // 100000000 frames at 0.25 s are 25,000,000 s each, under a year alone but over it together.
    const Case cases[] = {
        {R"({"frame": 0})", "script.json: expected a list of events"},
        {R"([{"frame": 0, "tap": "A"}, 7])", "script.json: event 1: expected an object"},
        {R"([{"tap": "PlayButton"}])", "event 0: missing 'frame'"},
        {R"([{"frame": -1, "tap": "PlayButton"}])", "event 0: 'frame' takes a whole number"},
        {R"([{"frame": 1.5, "tap": "PlayButton"}])", "'frame' takes a whole number"},
        {R"([{"frame": "1", "tap": "PlayButton"}])", "'frame' takes a whole number"},
        {R"([{"frame": 1}])", "event 0: needs exactly one of press, release, tap"},
        {R"([{"frame": 1, "press": "A", "release": "A"}])", "needs exactly one of"},
        {R"([{"frame": 1, "press": ""}])", "'press' takes a button name"},
        {R"([{"frame": 1, "tap": 3}])", "'tap' takes a button name"},
        {R"([{"frame": 1, "move": 2}])", "'move' takes a number or [x, y] with each in -1..1"},
        {R"([{"frame": 1, "move": [1]}])", "'move' takes a number or [x, y]"},
        {R"([{"frame": 1, "aim": 0.5}])", "'aim' takes [x, y] with each in -1..1"},
        {R"([{"frame": 1, "aim": [0.5, "up"]}])", "'aim' takes [x, y]"},
        {R"([{"frame": 1, "key": "Bogus"}])", "event 0: unknown key \"Bogus\""},
        {R"([{"frame": 1, "key": 4}])", "unknown key 4"},
        {R"([{"frame": 1, "tap": "A", "hold": true}])", "unknown field 'hold'"},
        {R"([{"frame": 1, "cancel": ""}])", "'cancel' takes a button name"},
        {R"([{"frame": 1, "keyDown": "Bogus"}])", "unknown key \"Bogus\""},
        {R"([{"frame": 1, "keyUp": null}])", "unknown key null"},
        {R"([{"frame": 1, "pad": 3}])",
         "event 0: 'pad' takes null or {\"left\": [x, y], \"right\": [x, y], \"trigger\": 0..1, "
         "\"buttons\": [names]}"},
        {R"([{"frame": 1, "pad": {"trigger": 2}}])", "'pad' takes null or"},
        {R"([{"frame": 1, "pad": {"left": [2, 0]}}])", "'pad' takes [x, y] with each in -1..1"},
        {R"([{"frame": 1, "pad": {"buttons": ["x"]}}])", "event 0: unknown pad button \"x\""},
        {R"([{"frame": 1, "pad": {"buttons": "a"}}])", "'pad' takes null or"},
        {R"([{"frame": 1, "pointer": [2, 0]}])",
         "'pointer' takes null or [x, y] with each in 0..1"},
        {R"([{"frame": 1, "pointer": 0.5}])", "'pointer' takes null or [x, y]"},
        {R"([{"frame": 1, "move": 0.5, "finger": true}])",
         "event 0: 'finger' goes with press, release, tap and cancel only"},
        {R"([{"frame": 1, "tap": "A", "finger": 1}])", "'finger' takes true or false"},
        {R"([{"frame": 1, "focus": "lost"}])", "event 0: 'focus' takes true or false"},
        {R"({"seed": -1, "events": []})", "script.json: 'seed' takes a whole number of 0 or more"},
        {R"({"seed": 1.5, "events": []})", "'seed' takes a whole number"},
        {R"({"seed": "7", "events": []})", "'seed' takes a whole number"},
        {R"({"seed": 1})", "expected a list of events or {\"seed\": N, \"events\": [...]}"},
        {R"({"seed": 1, "events": {}})", "expected a list of events or"},
        {R"({"events": [], "speed": 2})", "script.json: unknown field 'speed'"},
        {R"({"events": [{"frame": 0}]})", "script.json: event 0: needs exactly one of"},
        {R"({"events": [], "frameTimes": 0.016})",
         "script.json: 'frameTimes' takes a list of [count, seconds], with counts of 1 or more "
         "and seconds from 0 to 0.25"},
        {R"({"events": [], "frameTimes": [[0, 0.016]]})", "'frameTimes' takes a list"},
        {R"({"events": [], "frameTimes": [[1.5, 0.016]]})", "'frameTimes' takes a list"},
        {R"({"events": [], "frameTimes": [[1, -0.01]]})", "'frameTimes' takes a list"},
        {R"({"events": [], "frameTimes": [[1, 0.3]]})", "'frameTimes' takes a list"},
        {R"({"events": [], "frameTimes": [[1, "0.01"]]})", "'frameTimes' takes a list"},
        {R"({"events": [], "frameTimes": [[1, 0.01, 2]]})", "'frameTimes' takes a list"},
        {R"({"events": [], "frameTimes": [[9000000000000000000, 0.01], [9000000000000000000, 0.01]]})",
         "script.json: 'frameTimes' add up to more than a year of frames"},
        // A year of frames is the bound, however the runs make it up: in seconds (126,144,000
        // frames of 0.25 s, a thousand years) ...
        {R"({"events": [], "frameTimes": [[126144000000, 0.25]]})",
         "'frameTimes' add up to more than a year"},
        {R"({"events": [], "frameTimes": [[100000000, 0.25], [100000000, 0.25]]})",
         "'frameTimes' add up to more than a year"},
        // ... or in frames of no length, which would replay for days all the same.
        {R"({"events": [], "frameTimes": [[1892160001, 0]]})",
         "'frameTimes' add up to more than a year"},
    };
    for (const Case& c : cases) {
        try {
            engine::InputScript::Parse(json::parse(c.json), "script.json");
            // Records the failure and carries on, so one accepted script does not hide the results
            // of the cases after it.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const engine::LoadError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test. It holds each message to naming the file first, even where the table's
            // fragment leaves that out.
            EXPECT_EQ(what.rfind("script.json: ", 0), 0u) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        }
    }
}

TEST(ScriptFile, FilesThatAreMissingOrNotJsonAreRefusedByName) {
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "tw_script_test";
    // Does nothing if the directory is already there, as when an earlier run stopped at the ASSERT
    // below before cleaning up. The streams then overwrite the old files.
    std::filesystem::create_directories(dir);
    std::filesystem::path broken = dir / "broken.json";
    // The unnamed stream is destroyed at the end of the statement, which closes the file before
    // Load opens it. The text breaks off after a key, so it is not complete JSON.
    std::ofstream(broken) << "[{\"frame\": 1, \"tap\": ";
    std::filesystem::path good = dir / "good.json";
    std::ofstream(good) << R"([{"frame": 3, "tap": "PlayButton"}])";
    // Three ways to fail: a path that does not exist, a file that does not parse, and a directory
    // in place of a file.
    for (const std::filesystem::path& file : {dir / "missing.json", broken, dir}) {
        try {
            engine::InputScript::Load(file);
            ADD_FAILURE() << "accepted " << file;
        } catch (const engine::LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
    }
    // Over the cap a script is refused unread (a 1 GiB one once took 2 GB before failing).
    std::filesystem::path huge = dir / "huge.json";
    {
        // The inner block closes the stream, so the whole file is on disk before Load looks at it.
        std::ofstream out(huge, std::ios::binary);
        // The brackets bring the file to two bytes over the cap. It is otherwise a valid empty
        // list, which makes a valid script, so size is the one reason to refuse it.
        out << "[" << std::string(engine::kMaxJsonFileBytes, ' ') << "]";
    }
    try {
        engine::InputScript::Load(huge);
        ADD_FAILURE() << "accepted " << huge;
    } catch (const engine::LoadError& e) {
        EXPECT_EQ(std::string(e.what()), huge.string() + ": larger than 16 MiB; not read");
    }
    engine::InputScript script = engine::InputScript::Load(good);
    // ASSERT rather than EXPECT, because the lines below index the first event and must not run on
    // an empty list.
    ASSERT_EQ(script.Events().size(), 1u);
    EXPECT_EQ(script.Events()[0].frame, 3);
    EXPECT_EQ(script.Events()[0].name, "PlayButton");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine::testing
