// The answers to a Watch ("no video right now", "no more videos for now") open over whatever
// panel asked for the video: the canvas draws its children in order, so each notice comes
// after every panel it may open over, in the menu and in a level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/game_fixture.hpp"

namespace game {
namespace {

using testing::GameFixture;

struct NoticeOrder {
    const char* scene;
    std::vector<std::string> below;  // panels a notice may open over
};

std::vector<std::string> CanvasOrder(engine::Scene& scene) {
    std::vector<std::string> names;
    engine::SceneObject* canvas = scene.FindByName("Canvas");
    if (!canvas) return names;
    for (engine::SceneObject* child : canvas->Children()) names.push_back(child->Name());
    return names;
}

TEST(AdNotices, DrawAboveEveryPanelTheyCanOpenOver) {
    const NoticeOrder cases[] = {
        {"Menu", {"ShopPanel", "LevelSelectPanel", "MenuWallet"}},
        {"Level01", {"DiePanel", "AdPanel", "PauseMenu"}},
    };
    for (const NoticeOrder& c : cases) {
        SCOPED_TRACE(c.scene);
        GameFixture fx;
        engine::Scene& scene = fx.runtime.LoadScene(c.scene);
        fx.Step(2);
        const std::vector<std::string> order = CanvasOrder(scene);
        auto at = [&](const std::string& name) {
            return std::find(order.begin(), order.end(), name) - order.begin();
        };
        for (const char* notice : {"AdsLimitPanel", "NoAdPanel"}) {
            ASSERT_LT(at(notice), static_cast<long>(order.size())) << notice;
            for (const std::string& panel : c.below) {
                ASSERT_LT(at(panel), static_cast<long>(order.size())) << panel;
                EXPECT_GT(at(notice), at(panel)) << notice << " is drawn under " << panel;
            }
        }
    }
}

}  // namespace
}  // namespace game
