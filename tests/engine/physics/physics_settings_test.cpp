// Reading assets/physics.json: the collision matrix, the bound, and clear errors.
#include "engine/physics/physics_settings.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/runtime.hpp"
#include "engine/data/load_error.hpp"

namespace engine::testing {
namespace {

using Json = nlohmann::json;
using Layers = std::map<std::string, int, std::less<>>;

// Turns small JSON texts, and then the game's own settings file, into PhysicsSettings and checks
// what comes out. The parsing tests share this layer map, which resolves a name in the JSON to its
// number, so "Player" becomes 9. The last test takes its layers from a Runtime instead, so it
// checks the shipped assets and not this map.
const Layers kLayers{{"Default", 0}, {"Player", 9}, {"Enemy", 10}};

TEST(PhysicsSettings, PairsByNameOrNumberStopColliding) {
    // A pair may mix both spellings of a layer. "Player" and "Enemy" resolve to 9 and 10, while
    // [10, 10] stops a layer from colliding with itself.
    auto s = engine::PhysicsSettings::Parse(
        Json::parse(R"({"gravity": [0, -20], "ignoreCollisions": [["Player", "Enemy"], [10, 10]],
                        "worldBounds": {"min": [-10, -5], "max": [10, 50]}})"),
        "physics.json", kLayers);
    EXPECT_EQ(s.gravity, (engine::Vec2{0, -20}));
    EXPECT_FALSE(s.LayersCollide(9, 10));
    // One listed pair has to work in both orders.
    EXPECT_FALSE(s.LayersCollide(10, 9));
    EXPECT_FALSE(s.LayersCollide(10, 10));
    EXPECT_TRUE(s.LayersCollide(9, 9));
    EXPECT_TRUE(s.LayersCollide(0, 10));
    EXPECT_EQ(s.boundsMin, (engine::Vec2{-10, -5}));
    EXPECT_EQ(s.boundsMax, (engine::Vec2{10, 50}));
}

TEST(PhysicsSettings, BadValuesNameTheFileAndTheKey) {
    // The second string is a fragment searched for in the message. 40 and 0 are whole numbers and
    // still get the "whole number" error, so that message covers the range too.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"gravty": [0, -9]})", "unknown setting 'gravty'"},
        {R"({"gravity": [0]})", "'gravity' must be [x, y]"},
        {R"({"gravity": "down"})", "'gravity' must be [x, y]"},
        {R"({"ignoreCollisions": [["Player", "Boss"]]})", "names no layer 'Boss'"},
        {R"({"ignoreCollisions": [[9, 40]]})", "'ignoreCollisions[0]' must be a whole number"},
        {R"({"ignoreCollisions": [[9]]})", "'ignoreCollisions[0]' must be [layer, layer]"},
        {R"({"worldBounds": {"min": [5, 0], "max": [1, 9]}})", "min must lie below and left"},
        {R"({"velocityIterations": 0})", "'velocityIterations' must be a whole number"},
        {R"({"unlimitedRayLength": -1})", "'unlimitedRayLength' must be above 0"},
        {R"([1, 2])", "expected an object"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        try {
            engine::PhysicsSettings::Parse(Json::parse(text), "assets/physics.json", kLayers);
            // Reached only when Parse accepts the bad text; without it such a case would pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const engine::LoadError& e) {
            EXPECT_NE(std::string(e.what()).find("assets/physics.json: "), std::string::npos);
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(PhysicsSettings, TheGamesFileLoadsWithTheAgreedLayers) {
    engine::Runtime runtime;  // the game's own assets
    // Only these entries are compared, so further layers in the assets do not fail the test.
    const Layers expected{
        {"Default", 0}, {"TransparentFX", 1}, {"IgnoreRaycast", 2}, {"Water", 4}, {"UI", 5},
        {"Player", 9},  {"Enemy", 10},        {"Ground", 16},       {"Boss", 21}};
    for (const auto& [name, layer] : expected) {
        auto it = runtime.Layers().find(name);
        // Stops before the end iterator would be dereferenced below.
        ASSERT_NE(it, runtime.Layers().end()) << name;
        EXPECT_EQ(it->second, layer) << name;
    }
    auto s = engine::PhysicsSettings::Load(runtime.AssetsDir() / "physics.json", runtime.Layers());
    EXPECT_LT(s.gravity.y, 0);
    EXPECT_TRUE(s.LayersCollide(9, 16));
    EXPECT_TRUE(s.LayersCollide(10, 16));
}

}  // namespace
}  // namespace engine::testing
