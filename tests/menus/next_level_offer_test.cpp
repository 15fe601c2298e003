// The level-complete panel's Next level button: it saves the level's earnings, as the
// panel's other buttons do, and goes on to the next level.
#include "menus/next_level_offer.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "player/player_score.hpp"
#include "progression/save_load.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/scene_search.hpp"

namespace game {
namespace {

using testing::Descendant;
using testing::GameFixture;

TEST(NextLevelOffer, TheButtonSavesTheEarningsAndLoadsTheNextLevel) {
    GameFixture game;
    game.SkipTutorial();
    engine::Scene& scene = game.runtime.LoadScene("Level02");
    game.Step(2);
    scene.FindComponent<SaveLoad>()->dataToSaveGamepaly.playerScoreData.khinkali = 100;
    scene.FindComponent<PlayerScore>()->khinkaliCounter = 60;
    engine::SceneObject* panel = Descendant(scene.FindByName("Canvas"), "LevelCompletePanel");
    panel->SetActive(true);
    engine::SceneObject* next = Descendant(panel, "NextLevelButton");
    ASSERT_TRUE(next->ActiveInHierarchy());
    engine::LogCapture log;
    auto* button = next->GetComponent<engine::Button>();
    button->Press();
    button->Release(true);
    EXPECT_EQ(log.Count("Saving"), 1);
    game.Step(2);
    EXPECT_EQ(game.runtime.ActiveScene()->Name(), "Level03");
}

}  // namespace
}  // namespace game
