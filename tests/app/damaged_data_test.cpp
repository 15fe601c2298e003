// Damaged data files, through the loader in process and through the real program: each ends
// in one error line naming the file, the object and the field, never in a crash or a hang.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/game_components.hpp"
#include "engine/core/runtime.hpp"
#include "engine/data/load_error.hpp"
#include "tests/app/program_run.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;

// `depth` objects, each the only child of the one before.
std::string Nested(int depth, const std::string& extra = "") {
    // The text holds `depth` objects named N and one Leaf innermost. Each N opens two JSON levels,
    // its object and its children array, so Nested(201) is 403 levels with the Leaf, and 405
    // inside Scene(). That is past the builder's 200 objects but under the parser's 512 levels, so
    // the case reaches the builder.
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    // `extra` is pasted straight after the Leaf's name, so it has to start with a comma, as in `,
    // "children": [...]`.
    text += R"({"name": "Leaf")" + extra + "}";
    // Closes in the reverse of the opening order, array before object, so depth is the only thing
    // wrong with the text.
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

// Arrays nested `depth` deep: far past what the parser takes.
std::string DeepArray(int depth) {
    // DeepArray(3) is `[[[]]]`: every bracket is closed, so a parser can object to nothing but the
    // depth.
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

// A list of `count` ones, whose whole text no error line should echo.
std::string WideList(int count) {
    // The first one is written here and the loop adds the rest with their commas, so WideList(3)
    // is `[1,1,1]`. WideList(20000) comes to 40001 characters, far over the 500 an error line may
    // have.
    std::string text = "[1";
    for (int i = 1; i < count; ++i) text += ",1";
    return text + "]";
}

// `objects` is pasted in as it is, so it may be several objects with commas between them, or text
// broken on purpose: the long excerpt case passes a name whose quote never closes.
std::string Scene(const std::string& objects) {
    return R"({"objects": [)" + objects + "]}";
}
// A template file holds one root object, where a scene holds a list.
std::string Template(const std::string& object) {
    return R"({"object": )" + object + "}";
}

// One damaged assets folder and the error it must give. The same expectations serve the loader in
// process and the whole program, so a piece must appear in both messages.
struct DamagedCase {
    std::string name;
    // Maps a path to the whole text of that file. It replaces the game's file of that name or adds
    // a new one, and its folder has to be one the real assets have.
    std::map<std::string, std::string> files;  // relative to the assets folder
    std::string scene;                         // started with --scene
    // Pieces are looked for separately and in any order, so they can leave out what varies between
    // runs, such as the temporary folder's path.
    std::vector<std::string> expected;         // every piece is in the error line
    bool programOnly = false;  // read by the program's sound library, which tests lack
};

// GoogleTest finds this by argument-dependent lookup and uses it when it prints a parameter. Some
// cases hold 400,000 characters of brackets, so only the name is written.
void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

// Each name becomes part of a test name and of a folder name, so it must be unique and made of
// letters, digits and underscores. The limits quoted in the expected pieces (200 objects, 512 JSON
// levels, layers 0 to 31) repeat the loader's own messages, and have to change together with them.
std::vector<DamagedCase> Cases() {
    // This scene is sound by itself; the loop shows only once the template is being placed.
    const std::string placesLoop = Scene(R"({"template": "Loop"})");
    // Some numbers are chosen to slip past a simpler check. 4294967312 is 2^32 + 16, which cut to
    // 32 bits would be 16, a valid layer. Deep (150) and Deeper (100) each stay under 200 objects
    // and only pass the limit when one is placed in the other. The crate's own position of 900000
    // equals its parent's, but the parent's scale of 1000000 carries it to about 9e11. Cases that
    // start Menu or Level01 keep the game's scene and damage a file read beside it.
    return {
        {"TemplatePlacingItselfBelowItsChildren",
         {{"templates/Loop.json",
           Template(
               R"({"name": "Loop", "children": [{"name": "Inner", "children": [{"template": "Loop"}]}]})")},
          {"scenes/Broken.json", placesLoop}},
         "Broken",
         {"scenes/Broken.json", "object 'Loop/Inner/'", "field 'template'",
          "templates placed inside themselves: Loop > Loop"}},
        {"TemplatesPlacingEachOther",
         {{"templates/Ping.json",
           Template(R"({"name": "Ping", "children": [{"template": "Pong"}]})")},
          {"templates/Pong.json",
           Template(R"({"name": "Pong", "children": [{"template": "Ping"}]})")},
          {"scenes/Broken.json", Scene(R"({"template": "Ping"})")}},
         "Broken",
         {"scenes/Broken.json", "object 'Ping/Pong/'", "field 'template'",
          "templates placed inside themselves: Ping > Pong > Ping"}},
        // Objects nested deeper than the object builder takes, though not so deep that the
        // parser refuses them, are named by their path ...
        {"SceneObjectsNestedPastTheLimit",
         {{"scenes/Broken.json", Scene(Nested(201))}},
         "Broken",
         {"scenes/Broken.json", "object '.../N/N/N", "field 'children'",
          "objects nested more than 200 deep"}},
        {"TemplateObjectsNestedPastTheLimit",
         {{"templates/Deep.json", Template(Nested(201))},
          {"scenes/Broken.json", Scene(R"({"template": "Deep"})")}},
         "Broken",
         {"templates/Deep.json", "object '.../N/N/N", "field 'children'",
          "objects nested more than 200 deep"}},
        // ... and JSON nested deeper still is refused while it is parsed, in every file the
        // game reads (once a segmentation fault in the library's copy of the tree).
        {"SceneNestedTenThousandDeep",
         {{"scenes/Broken.json", Scene(Nested(10000))}},
         "Broken",
         {"scenes/Broken.json: not valid JSON (nested more than 512 deep)"}},
        {"SceneFieldNestedDeep",
         {{"scenes/Broken.json",
           Scene(R"({"name": "Deep", "position": )" + DeepArray(200000) + "}")}},
         "Broken",
         {"scenes/Broken.json: not valid JSON (nested more than 512 deep)"}},
        {"TemplateNestedTenThousandDeep",
         {{"templates/Deep.json", Template(Nested(10000))},
          {"scenes/Broken.json", Scene(R"({"template": "Deep"})")}},
         "Broken",
         {"templates/Deep.json: not valid JSON (nested more than 512 deep)"}},
        {"PhysicsSettingsNestedDeep",
         {{"physics.json", R"({"gravity": )" + DeepArray(200000) + "}"},
          {"scenes/Broken.json", Scene(R"({"name": "Calm"})")}},
         "Broken",
         {"physics.json: not valid JSON (nested more than 512 deep)"}},
        {"AnimationGraphNestedDeep",
         {{"anim/deep.json", R"({"states": )" + DeepArray(200000) + "}"},
          {"scenes/Broken.json",
           Scene(
               R"({"name": "Puppet", "components": [{"type": "AnimController", "graph": "deep"}]})")}},
         "Broken",
         {"anim/deep.json: not valid JSON (nested more than 512 deep)"}},
        {"ControlsNestedDeep",
         {{"controls.json", R"({"bindings": )" + DeepArray(200000) + "}"},
          {"scenes/Broken.json",
           Scene(
               R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": "Knob", "components": [{"type": "UiRect"}, {"type": "Joystick"}]}]})")}},
         "Broken",
         {"controls.json: not valid JSON (nested more than 512 deep)"}},
        {"ServicesNestedDeep",
         {{"services.json", R"({"ads": )" + DeepArray(200000) + "}"}},
         "Menu",
         {"services.json: not valid JSON (nested more than 512 deep)"}},
        {"SoundNestedDeep",
         {{"sounds/CoinPick.json", R"({"layers": )" + DeepArray(200000) + "}"}},
         "Level01",
         {"sounds/CoinPick.json: not valid JSON (nested more than 512 deep)"},
         true},
        {"MusicNestedDeep",
         {{"music/MenuSong.json", R"({"voices": )" + DeepArray(200000) + "}"}},
         "Menu",
         {"music/MenuSong.json: not valid JSON (nested more than 512 deep)"},
         true},
        // A wrong value is quoted in short, however much of the file it is.
        {"WideLayerQuotedInShort",
         {{"scenes/Broken.json", Scene(R"({"name": "Wide", "layer": )" + WideList(20000) + "}")}},
         "Broken",
         {"scenes/Broken.json", "object 'Wide'", "field 'layer'",
          "layer numbers are 0 to 31, found [1,1,1", "1,1..."}},
        {"LongParserExcerptQuotedInShort",
         {{"scenes/Broken.json", Scene(R"({"name": ")" + std::string(100000, 'x'))}},
         "Broken",
         {"scenes/Broken.json: not valid JSON", "last read: '\"xxxxx", "xxx..."}},
        {"TemplatesPlacedInsideEachOtherTooDeep",
         {{"templates/Deep.json", Template(Nested(150))},
          {"templates/Deeper.json",
           Template(Nested(100, R"(, "children": [{"template": "Deep"}])"))},
          {"scenes/Broken.json", Scene(R"({"template": "Deeper"})")}},
         "Broken",
         {"scenes/Broken.json", "object '.../N/N/N", "field 'children'",
          "objects nested more than 200 deep (placed templates count)"}},
        {"PositionOf1e300",
         {{"scenes/Broken.json", Scene(R"({"name": "Far", "position": [1e300, 0]})")}},
         "Broken",
         {"scenes/Broken.json", "object 'Far'", "field 'position'", "found 1e+300"}},
        {"RotationBeyondFloatRange",
         {{"scenes/Broken.json", Scene(R"({"name": "Spun", "rotation": 3.5e38})")}},
         "Broken",
         {"scenes/Broken.json", "object 'Spun'", "field 'rotation'", "found 3.5e+38"}},
        {"ParentAndChildBeyondThePhysicsWorld",
         {{"scenes/Broken.json",
           Scene(R"({"name": "Far", "position": [900000, 0], "scale": [1000000, 1],
                     "children": [{"name": "Crate", "position": [900000, 0],
                                   "components": [{"type": "Body2D"}, {"type": "BoxCollider2D"}]}]})")}},
         "Broken",
         {"scenes/Broken.json", "object 'Far/Crate'", "field 'position'",
          "beyond what the physics world can hold"}},
        {"ZeroSpawnDelay",
         {{"scenes/Broken.json",
           Scene(
               R"({"name": "Director", "components": [{"type": "EnemySpawnerScript", "spawnDelay": 0, "spawnTimer": 1000}]})")}},
         "Broken",
         {"scenes/Broken.json", "object 'Director'", "field 'spawnDelay'",
          "must be at least 0.02, found 0"}},
        {"TinyCameraSize",
         {{"scenes/Broken.json",
           Scene(
               R"({"name": "Cam", "components": [{"type": "Camera", "orthographicSize": 1e-30}]})")}},
         "Broken",
         {"scenes/Broken.json", "object 'Cam'", "field 'orthographicSize'",
          "must be at least 0.01"}},
        {"LayerThatWouldWrap",
         {{"scenes/Broken.json", Scene(R"({"name": "Wrapped", "layer": 4294967312})")}},
         "Broken",
         {"scenes/Broken.json", "object 'Wrapped'", "field 'layer'",
          "layer numbers are 0 to 31, found 4294967312"}},
        {"NumberTooLargeForJsonInAScene",
         {{"scenes/Broken.json", Scene(R"({"name": "Far", "position": [1e999, 0]})")}},
         "Broken",
         {"scenes/Broken.json: not valid JSON", "number overflow"}},
        {"NumberTooLargeForJsonInATemplate",
         {{"templates/Huge.json", Template(R"({"name": "Huge", "position": [1e999, 0]})")},
          {"scenes/Broken.json", Scene(R"({"template": "Huge"})")}},
         "Broken",
         {"templates/Huge.json: not valid JSON", "number overflow"}},
        {"NumberTooLargeForJsonInPhysicsSettings",
         {{"physics.json", R"({"gravity": [0, -1e999]})"},
          {"scenes/Broken.json", Scene(R"({"name": "Calm"})")}},
         "Broken",
         {"physics.json: not valid JSON", "number overflow"}},
        {"NumberTooLargeForJsonInAnAnimationGraph",
         {{"anim/broken.json", R"({"states": [{"name": "Idle", "fps": 1e999}]})"},
          {"scenes/Broken.json",
           Scene(
               R"({"name": "Puppet", "components": [{"type": "AnimController", "graph": "broken"}]})")}},
         "Broken",
         {"anim/broken.json: not valid JSON", "number overflow"}},
        {"NumberTooLargeForJsonInTheControls",
         {{"controls.json", R"({"stickDeadZone": 1e999})"},
          {"scenes/Broken.json",
           Scene(
               R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": "Knob", "components": [{"type": "UiRect"}, {"type": "Joystick"}]}]})")}},
         "Broken",
         {"controls.json: not valid JSON", "number overflow"}},
    };
}

// An assets folder that is the game's own except for the case's files.
fs::path MakeAssets(const fs::path& root, const DamagedCase& c) {
    // The real folder is only read and linked to. Its path should be absolute, since a relative
    // link target is resolved from the folder the link lies in.
    const fs::path real = TW_ASSETS_DIR;
    fs::path assets = root / "assets";
    fs::create_directories(assets);
    for (const auto& entry : fs::directory_iterator(real)) {
        const fs::path name = entry.path().filename();
        // Folders are made anew and only their files are linked. Were the folder itself a link, a
        // case's file written into it would land in the game's own assets.
        if (entry.is_directory()) {
            fs::create_directories(assets / name);
            // Goes one level down: a folder inside this one would be linked whole, so a case's
            // file may lie at most one folder deep.
            for (const auto& file : fs::directory_iterator(entry.path())) {
                fs::create_symlink(file.path(), assets / name / file.path().filename());
            }
        } else {
            fs::create_symlink(entry.path(), assets / name);
        }
    }
    for (const auto& [file, text] : c.files) {
        // The link has to go before the write, because opening it for writing would follow it and
        // overwrite the game's own file. remove() takes away the link and not its target, and a
        // file that is not there is no error.
        fs::remove(assets / file);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // anything loads it.
        std::ofstream(assets / file) << text;
    }
    return assets;
}

// Gives each case a temporary folder of its own, with the assets the test builds and a data folder
// for the program.
class DamagedData : public ::testing::TestWithParam<DamagedCase> {
  protected:
    void SetUp() override {
        // Scenes name their components by type, so the types must be known before the in-process
        // load. This runs for each case, so it has to bear being repeated in one process.
        RegisterAllComponents();
        // The case name and the process id keep tests that run side by side out of each other's
        // folders.
        root_ = fs::temp_directory_path() /
                ("tw-damaged-" + GetParam().name + "-" + std::to_string(::getpid()));
        // Clears what an interrupted run with the same process id may have left; create_symlink
        // fails when the link already exists.
        fs::remove_all(root_);
        // Makes root_ as well, which MakeAssets then fills.
        fs::create_directories(root_ / "data");
    }
    // Runs after a failed ASSERT too. remove_all deletes links without following them, so the
    // game's assets stay.
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

// EXPECT rather than ASSERT, so one run lists every missing piece.
void ExpectPieces(const std::string& line, const std::vector<std::string>& pieces) {
    for (const std::string& piece : pieces) {
        EXPECT_NE(line.find(piece), std::string::npos)
            << "'" << piece << "' missing from: " << line;
    }
}

// What the runtime throws loading `scene` from `assets` and running three frames; empty if
// nothing.
std::string LoadErrorInProcess(const fs::path& assets, const std::string& scene) {
    // The runtime is built inside the try because a damaged settings file may be refused before
    // any scene is loaded. Only LoadError is caught: another exception leaves this function and
    // fails the test.
    try {
        engine::RuntimeOptions options;
        options.assetsDir = assets;
        engine::Runtime runtime(options);
        runtime.LoadScene(scene);
        for (int i = 0; i < 3; ++i) runtime.Frame(1.0f / 60);
    } catch (const engine::LoadError& e) {
        // The message is copied into the returned string before the exception is gone.
        return e.what();
    }
    // Reaching this means the damage went unnoticed, which the caller reports as a failure.
    return "";
}

// Runs one case both ways over the same assets folder. The in-process part shows what the loader
// throws, the program part that it reaches the user as one line and a failing exit code.
TEST_P(DamagedData, RefusedWithOneLineNamingFileObjectAndField) {
    const DamagedCase& c = GetParam();
    const fs::path assets = MakeAssets(root_, c);

    // In process: the loader (or, for a body's place, the first frames) throws LoadError.
    if (!c.programOnly) {
        // Skipped for sound and music cases, which would load here without an error.
        const std::string message = LoadErrorInProcess(assets, c.scene);
        ASSERT_FALSE(message.empty()) << "no load error for " << c.name;
        EXPECT_EQ(message.find('\n'), std::string::npos);
        ExpectPieces(message, c.expected);
    }

    // The program: one line on stderr, a non-zero exit, never a signal.
    const ProgramResult run = RunProgram(
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TENTHWAVE_ASSETS='" + assets.string() + "'",
        "--headless --frames 5 --scene " + c.scene + " --data-dir '" + (root_ / "data").string() +
            "'");
    // Checked before the status, since a program ended by a signal has no exit code to judge.
    ASSERT_TRUE(run.exited) << "ended by a signal";
    EXPECT_NE(run.status, 0);
    // ASSERT, because the checks below read the first line and would go out of bounds on an empty
    // list.
    ASSERT_EQ(run.errorLines.size(), 1u) << testing::PrintToString(run.errorLines);
    // rfind with position 0 can match only at the very start, so this tests the prefix.
    EXPECT_EQ(run.errorLines[0].rfind("tenthwave: ", 0), 0u);
    ExpectPieces(run.errorLines[0], c.expected);
    // Short enough to read: the paths, the object, the field and a short quote at most.
    EXPECT_LT(run.errorLines[0].size(), 500u) << run.errorLines[0].substr(0, 1000);
}

// The case name replaces the index in the test's name, so one case can be run by a filter such as
// `*ZeroSpawnDelay`.
INSTANTIATE_TEST_SUITE_P(Files, DamagedData, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace app
