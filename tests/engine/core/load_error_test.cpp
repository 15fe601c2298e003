// Every kind of data error names the file, the object path and the field.
#include "engine/data/load_error.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "tests/engine/core/recorder.hpp"

namespace engine::testing {
namespace {

// One row of the table below. `what` only labels a row that raised no error, `objectJson` is a
// single root object without its wrapper, and `expectedMessage` is the whole text of the error,
// not a part of it, so rewording a loader message means changing its row here.
struct ErrorCase {
    const char* what;
    const char* objectJson;
    const char* expectedMessage;
};

// Each row runs on a fixture of its own and so on a fresh Runtime, which lets them all add a
// template under the same name 'Broken'. The runtime member is built before SetUp registers the
// component types; that is early enough because the names are looked up when a template is added.
class LoadErrorTest : public ::testing::TestWithParam<ErrorCase> {
  protected:
    void SetUp() override { RegisterTestComponents(); }
    engine::Runtime runtime{FixtureOptions()};
};

TEST_P(LoadErrorTest, NamesFileObjectAndField) {
    const ErrorCase& c = GetParam();
    // The row's object goes under the key "object", the shape used for a template of one root:
    // {"name": "R"} becomes {"object": {"name": "R"}}. The row's JSON has to parse, since this
    // line is outside the try and a parse error would end the test before the loader is reached.
    engine::Json doc = {{"object", engine::Json::parse(c.objectJson)}};
    try {
        runtime.Templates().Add("Broken", doc);
        // Reached only when Add accepts the broken data. An exception of a type other than
        // LoadError passes the handler by and fails the test as well, so a row cannot pass by
        // failing in some other way.
        FAIL() << "no error for " << c.what;
    } catch (const engine::LoadError& e) {
        EXPECT_EQ(std::string(e.what()), c.expectedMessage);
    }
}

// Paths in the messages start at the root's name, so an error in child K reads 'R/K', and list
// items are counted from zero: in [1, true] the bad one is item 1. The whole-number rows sit where
// a plain cast would hide the error: 4294967298 is 2^32 + 2 and would wrap to 2, -2147483649 is
// one below the smallest 32-bit value, and 18446744073709551615 is 2^64 - 1, which read as signed
// 64 bits would become -1. GoogleTest numbers the rows by position, so inserting one renames those
// after it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LoadErrorTest,
    ::testing::Values(
        ErrorCase{"unknown component", R"({"name": "R", "components": [{"type": "Nope"}]})",
                  "template Broken: object 'R': unknown component 'Nope'"},
        ErrorCase{
            "unknown field",
            R"({"name": "R", "children": [{"name": "K", "components": [{"type": "Recorder", "nmber": 1}]}]})",
            "template Broken: object 'R/K': field 'nmber': unknown field of Recorder"},
        ErrorCase{"working state",
                  R"({"name": "R", "components": [{"type": "Recorder", "physicsTicks": 3}]})",
                  "template Broken: object 'R': field 'physicsTicks': working state of Recorder, "
                  "not settable from data"},
        ErrorCase{
            "wrong type",
            R"({"name": "R", "components": [{"type": "Recorder", "number": "seven"}]})",
            "template Broken: object 'R': field 'number': expected a whole number, found a string"},
        ErrorCase{"wrong list item",
                  R"({"name": "R", "components": [{"type": "Recorder", "values": [1, true]}]})",
                  "template Broken: object 'R': field 'values': item 1: expected a number, found a "
                  "boolean"},
        ErrorCase{"dangling reference",
                  R"({"name": "R", "components": [{"type": "Recorder", "target": "R/Gone"}]})",
                  "template Broken: object 'R': field 'target': no object at path 'R/Gone'"},
        ErrorCase{
            "reference of the wrong kind",
            R"({"name": "R", "components": [{"type": "Recorder", "partner": "R/K"}], "children": [{"name": "K"}]})",
            "template Broken: object 'R': field 'partner': object 'R/K' has no component of the "
            "field's type"},
        ErrorCase{"missing template",
                  R"({"name": "R", "components": [{"type": "Recorder", "prefab": "Nothing"}]})",
                  "template Broken: object 'R': field 'prefab': no template named 'Nothing' "
                  "(" TW_FIXTURES_DIR "/core/fixtures/assets/templates/Nothing.json)"},
        ErrorCase{
            "missing template as a call's argument",
            R"({"name": "R", "components": [{"type": "Recorder", "call": {"target": "R", "operation": "Choose", "arg": "Nothing"}}]})",
            "template Broken: object 'R': field 'call': no template named 'Nothing' "
            "(" TW_FIXTURES_DIR "/core/fixtures/assets/templates/Nothing.json)"},
        // A call's numbers are read as fields are: none wraps into range or turns infinite.
        ErrorCase{
            "whole-number argument that would wrap",
            R"({"name": "R", "components": [{"type": "Recorder", "call": {"target": "R", "operation": "Add", "arg": 4294967298}}]})",
            "template Broken: object 'R': field 'call': operation 'Add' takes a whole number from "
            "-2147483648 to 2147483647, found 4294967298"},
        ErrorCase{
            "whole-number argument below the range",
            R"({"name": "R", "components": [{"type": "Recorder", "call": {"target": "R", "operation": "Add", "arg": -2147483649}}]})",
            "template Broken: object 'R': field 'call': operation 'Add' takes a whole number from "
            "-2147483648 to 2147483647, found -2147483649"},
        ErrorCase{
            "whole-number argument past 64 bits",
            R"({"name": "R", "components": [{"type": "Recorder", "call": {"target": "R", "operation": "Add", "arg": 18446744073709551615}}]})",
            "template Broken: object 'R': field 'call': operation 'Add' takes a whole number from "
            "-2147483648 to 2147483647, found 18446744073709551615"},
        ErrorCase{
            "number argument beyond float range",
            R"({"name": "R", "components": [{"type": "Recorder", "call": {"target": "R", "operation": "Scale", "arg": 1e300}}]})",
            "template Broken: object 'R': field 'call': operation 'Scale' takes a number within "
            "float range, found 1e+300"},
        ErrorCase{
            "template name escaping the folder",
            R"({"name": "R", "components": [{"type": "Recorder", "prefab": "../scenes/Lifecycle"}]})",
            "template Broken: object 'R': field 'prefab': no template named '../scenes/Lifecycle'"},
        ErrorCase{"unknown layer", R"({"name": "R", "layer": "Water"})",
                  "template Broken: object 'R': field 'layer': unknown layer 'Water'"},
        ErrorCase{"unknown object key", R"({"name": "R", "positon": [1, 2]})",
                  "template Broken: object 'R': field 'positon': unknown object key"},
        // Required references: left out, set to null or naming nothing, each field by name.
        ErrorCase{
            "required reference left out",
            R"({"name": "R", "components": [{"type": "Recorder"}, {"type": "Follower", "leader": "R", "trail": "Shot"}]})",
            "template Broken: object 'R': field 'partner': required by Follower, not set"},
        ErrorCase{
            "required reference set to null",
            R"({"name": "R", "components": [{"type": "Recorder"}, {"type": "Follower", "leader": null, "partner": "R", "trail": "Shot"}]})",
            "template Broken: object 'R': field 'leader': required, found null"},
        ErrorCase{
            "required reference naming no object",
            R"({"name": "R", "components": [{"type": "Recorder"}, {"type": "Follower", "leader": "R/Gone", "partner": "R", "trail": "Shot"}]})",
            "template Broken: object 'R': field 'leader': no object at path 'R/Gone'"},
        ErrorCase{
            "required template left out",
            R"({"name": "R", "children": [{"name": "K", "components": [{"type": "Recorder"}, {"type": "Follower", "leader": "R", "partner": "R/K"}]}]})",
            "template Broken: object 'R/K': field 'trail': required by Follower, not set"},
        ErrorCase{
            "required reference of a base class",
            R"({"name": "R", "components": [{"type": "Recorder"}, {"type": "CloseFollower", "partner": "R", "trail": "Shot"}]})",
            "template Broken: object 'R': field 'leader': required by CloseFollower, not set"},
        ErrorCase{
            "required reference of a list entry",
            R"({"name": "R", "components": [{"type": "Recorder"}, {"type": "Follower", "leader": "R", "partner": "R", "trail": "Shot", "route": [{"to": "R"}, {"pause": 2}]}]})",
            "template Broken: object 'R': field 'route': item 1: field 'to': required, not set"}));

// The counterpart of the failing rows: every required field is set, and the load must go through.
// CloseFollower stands here rather than Follower, so the required fields are the ones it includes
// from its base.
TEST(RequiredReference, SetEverywhereLoadsAndLinks) {
    RegisterTestComponents();
    engine::Runtime runtime{FixtureOptions()};
    engine::Json doc = {{"object", engine::Json::parse(R"({"name": "R", "components": [
        {"type": "Recorder"},
        {"type": "CloseFollower", "leader": "R/K", "partner": "R", "trail": "Shot",
         "route": [{"to": "R", "pause": 1}]}],
        "children": [{"name": "K"}]})")}};
    const engine::Template& made = runtime.Templates().Add("Whole", doc);
    engine::Scene& scene = runtime.CreateEmptyScene("Field");
    // The references are checked on an instantiated copy: paths such as 'R/K' in the data have to
    // end at the objects of this copy.
    engine::SceneObject* root = made.Instantiate(scene, nullptr, {}, 0);
    const auto* follower = root->GetComponent<CloseFollower>();
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(follower->leader.Get(), root->FindChild("K"));
    // The data names only the object 'R'; a reference to a component type resolves to the
    // component of that type on it.
    EXPECT_EQ(follower->partner.Get(), root->GetComponent<Recorder>());
    // Compared by address: asking the store for 'Shot' again has to give the very template the
    // field was linked to.
    EXPECT_EQ(follower->trail, &runtime.Templates().Get("Shot"));
    ASSERT_EQ(follower->route.size(), 1u);
    EXPECT_EQ(follower->route[0].to.Get(), root);
}

TEST(SceneLoadError, MissingSceneIsOneClearLine) {
    engine::Runtime runtime{FixtureOptions()};
    try {
        runtime.LoadScene("NoSuchScene");
        FAIL();
    } catch (const engine::LoadError& e) {
        EXPECT_EQ(std::string(e.what()), "no scene named 'NoSuchScene' (" TW_FIXTURES_DIR
                                         "/core/fixtures/assets/scenes/NoSuchScene.json)");
    }
    // Shot loads as a template in other tests, but a scene name that climbs out of the scenes
    // folder to reach it has to be refused.
    EXPECT_THROW(runtime.LoadScene("../templates/Shot"), engine::LoadError);
}

TEST(SceneLoadError, AMissingSceneAskedForWhileRunningIsOneLineAndTheSceneStays) {
    RegisterTestComponents();
    engine::Runtime runtime{FixtureOptions()};
    engine::Scene& scene = runtime.LoadScene("Lifecycle");
    // Made by code after the load, so loading the file again would not bring it back. Finding it
    // after the frame shows that the scene itself stayed, not that an equal one was loaded in its
    // place.
    scene.CreateObject("MadeAfterLoading");
    // The echo is switched by a free function, not on this runtime, so the setting would carry
    // over to later tests; the last line of the test turns it on again.
    engine::log::SetWarningEcho(false);
    engine::LogCapture log;
    // Both requests come before the one frame, and each must have logged its own line by the end
    // of it: the second may not swallow the complaint about the first.
    runtime.RequestSceneLoad("NoSuchScene");
    runtime.RequestSceneLoad(99);
    runtime.Frame(kFrame);
    EXPECT_EQ(log.Count("No scene named 'NoSuchScene': staying in 'Lifecycle'"), 1);
    EXPECT_EQ(log.Count("No scene at build index 99"), 1);
    ASSERT_NE(runtime.ActiveScene(), nullptr);
    EXPECT_NE(runtime.ActiveScene()->FindByName("MadeAfterLoading"), nullptr);

    // A scene made in code has no file to come again from: reloading it keeps it too.
    runtime.CreateEmptyScene("InCode").CreateObject("Kept");
    runtime.RequestReload();
    runtime.Frame(kFrame);
    EXPECT_NE(runtime.ActiveScene()->FindByName("Kept"), nullptr);
    engine::log::SetWarningEcho(true);
}

TEST(SceneLoadError, BrokenJsonNamesTheFile) {
    engine::Runtime runtime{FixtureOptions()};
    // The inner handler looks at the message and rethrows, because EXPECT_THROW has to see the
    // exception leave the block; swallowed there, it would count as no error at all.
    EXPECT_THROW(
        {
            try {
                runtime.LoadScene("Broken");
            } catch (const engine::LoadError& e) {
                EXPECT_NE(std::string(e.what()).find("scenes/Broken.json: not valid JSON"),
                          std::string::npos);
                throw;
            }
        },
        engine::LoadError);
}

}  // namespace
}  // namespace engine::testing
