// Every scene the game ships loads with all the references its components require, including
// the scenes no menu leads to (the sandbox and the enemy range).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/load_error.hpp"
#include "tests/support/game_fixture.hpp"

namespace game::testing {
namespace {

std::vector<std::string> ShippedScenes() {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(TW_ASSETS_DIR) + "/scenes")) {
        const std::filesystem::path& file = entry.path();
        if (file.extension() == ".json" && file.stem() != "index") names.push_back(file.stem());
    }
    return names;
}

TEST(ShippedScenes, EachLoadsAndRunsAFrame) {
    const std::vector<std::string> scenes = ShippedScenes();
    ASSERT_FALSE(scenes.empty());
    for (const std::string& name : scenes) {
        GameFixture game;
        try {
            game.runtime.LoadScene(name);
        } catch (const engine::LoadError& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        game.Step(1);
        EXPECT_EQ(game.runtime.ActiveScene()->Name(), name);
    }
}

}  // namespace
}  // namespace game::testing
