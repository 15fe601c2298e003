// The first level's two ends: the camera stops there, yet the hero must stay clear of the
// on-screen controls, and the backdrop must fill every view the camera can show.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera/camera.hpp"
#include "engine/camera/follow_camera.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/ui/ui_rect.hpp"
#include "tests/support/game_fixture.hpp"

namespace game::testing {
namespace {

using testing::GameFixture;

constexpr float kHeroHalfWidth = 0.75f;  // the hero's picture: 1.5 units wide, 2 high
constexpr float kHeroHeight = 2;
constexpr float kWallInside = 30;  // the walls' inner faces are at x = -30 and 30

class Level01Ends : public ::testing::Test {
  protected:
    void SetUp() override {
        fx.runtime.Provide<engine::SpriteLibrary>(&sprites);
        fx.SkipTutorial();
        scene = &fx.LoadLevelWithoutWaves("Level01");  // nobody in the way
        hero = scene->FindByName("Hero");
        camera = engine::Camera::Main(*scene);
        follow = scene->FindComponent<engine::FollowCamera>();
    }
    void TearDown() override { fx.runtime.Provide<engine::SpriteLibrary>(nullptr); }

    GameFixture fx;
    engine::SpriteLibrary sprites{std::filesystem::path(TW_ASSETS_DIR) / "sprites"};
    engine::Scene* scene = nullptr;
    engine::SceneObject* hero = nullptr;
    engine::Camera* camera = nullptr;
    engine::FollowCamera* follow = nullptr;
};

bool Overlap(const engine::CanvasRect& a, const engine::CanvasRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST_F(Level01Ends, AtEitherWallTheHeroStandsClearOfEveryControl) {
    for (float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side);
        hero->SetPosition({side * (kWallInside - 0.4f), 0.1f});  // against the wall
        fx.StepSeconds(4);                                       // the camera catches up
        ASSERT_NEAR(hero->Position().x, side * (kWallInside - 0.4f), 0.05f);
        // The camera has stopped at its bound, short of centring the hero.
        float edge = camera->Center().x + side * camera->HalfWidth();
        EXPECT_NEAR(edge, side > 0 ? follow->boundsMax.x : follow->boundsMin.x, 0.05f);

        engine::Vec2 at = hero->Position().XY();
        engine::CanvasRect drawn{
            camera->WorldToScreen({at.x - kHeroHalfWidth, at.y}),
            camera->WorldToScreen({at.x + kHeroHalfWidth, at.y + kHeroHeight})};
        for (engine::SceneObject* control : scene->FindByName("Controllers")->Children()) {
            if (!control->ActiveInHierarchy()) continue;
            EXPECT_FALSE(Overlap(drawn, engine::CanvasRectOf(*control))) << control->Name();
        }
    }
}

// Where the copies of one sheet reach along x, merged into runs.
std::vector<std::pair<float, float>> Reach(engine::SpriteLibrary& sprites,
                                           const engine::DrawList& list, const std::string& sheet) {
    std::vector<std::pair<float, float>> spans;
    const engine::SpriteSheet* found = sprites.Find(sheet);
    for (const engine::DrawItem& item : list.Items()) {
        if (item.kind != engine::DrawItem::Kind::Sprite || item.sprite.sheet != sheet) continue;
        float left = item.sprite.transform.Apply(found->OffsetFromPivot({0, 0})).x;
        float right = item.sprite.transform.Apply(found->OffsetFromPivot({1, 1})).x;
        spans.emplace_back(std::min(left, right), std::max(left, right));
    }
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<float, float>> runs;
    for (auto span : spans) {
        if (!runs.empty() && span.first <= runs.back().second + 1e-3f) {
            runs.back().second = std::max(runs.back().second, span.second);
        } else {
            runs.push_back(span);
        }
    }
    return runs;
}

TEST_F(Level01Ends, TheBackdropAndTheGroundFillEveryViewTheCameraCanShow) {
    ASSERT_TRUE(follow->useBounds);
    engine::DrawList list;
    engine::CollectDrawables(*scene, list);
    for (const char* sheet : {"bg_sky", "bg_mountains", "bg_hills", "ground_top", "ground_fill"}) {
        SCOPED_TRACE(sheet);
        auto runs = Reach(sprites, list, sheet);
        ASSERT_EQ(runs.size(), 1u);  // no gaps
        EXPECT_LE(runs[0].first, follow->boundsMin.x);
        EXPECT_GE(runs[0].second, follow->boundsMax.x);
    }
}

}  // namespace
}  // namespace game::testing
