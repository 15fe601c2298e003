// Each level against its boss: a walking boss gets from its spawn point to a hero at his start
// (no platform pens it in), and the camera keeps it in view beside him, clear of the on-screen
// controls, as it comes; the hovering boss's lightning reaches a hero who stands still, and the
// glove takes no more than 40 % of his health in a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/camera/camera.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/ui/ui_rect.hpp"
#include "level/enemy_spawner_script.hpp"
#include "player/player_health.hpp"
#include "tests/support/game_fixture.hpp"

namespace game {
namespace {

using testing::GameFixture;

constexpr float kWalkSpeed = 5;   // units a second, about a boss's own pace
constexpr int kCameraSettle = 2;  // seconds the camera is given to bring the boss in
constexpr float kFeet = 0.6f;     // the bottom of a body that may pass behind the jump button

class LevelBoss : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        fx.runtime.Provide<engine::SpriteLibrary>(&sprites);
        fx.SkipTutorial();
        scene = &fx.runtime.LoadScene(GetParam());
        auto* director = scene->FindComponent<EnemySpawnerScript>();
        ASSERT_NE(director, nullptr);
        ASSERT_FALSE(director->bossPrefabs.empty());
        const engine::Template& prefab = *director->bossPrefabs[0];
        const engine::Vec3 spawn = director->bossSpawner->Position();
        director->Object().SetActive(false);  // the boss alone, no waves
        hero = scene->FindByName("Hero");
        heroHealth = hero->GetComponent<PlayerHealth>();
        boss = scene->Spawn(prefab, spawn, 0, scene->FindByName("Enemies"));
        camera = engine::Camera::Main(*scene);
    }
    void TearDown() override { fx.runtime.Provide<engine::SpriteLibrary>(nullptr); }

    // The boss as a body alone: what it does is left to the test.
    void StripBehaviour(engine::SceneObject& object) {
        for (const auto& c : object.Components()) {
            if (!engine::ComponentCast<engine::Body2D>(c.get()) &&
                !engine::ComponentCast<engine::Collider2D>(c.get()))
                c->SetEnabled(false);
        }
        for (engine::SceneObject* child : object.Children()) StripBehaviour(*child);
    }

    // Where the boss's body is drawn on the screen, from its collider, less its feet: the
    // jump button reaches a little above the ground line, for the hero as for any walker.
    engine::CanvasRect BossOnScreen() const {
        auto* box = boss->GetComponent<engine::BoxCollider2D>();
        const engine::Vec3 scale = boss->LocalScale();
        const float halfWidth = std::fabs(box->Size().x * scale.x) / 2;
        const float bottom =
            box->Offset().y * std::fabs(scale.y) - std::fabs(box->Size().y * scale.y) / 2 + kFeet;
        const float top = bottom - kFeet + std::fabs(box->Size().y * scale.y);
        const engine::Vec2 at = boss->Position().XY();
        engine::Vec2 a = camera->WorldToScreen({at.x - halfWidth, at.y + bottom});
        engine::Vec2 b = camera->WorldToScreen({at.x + halfWidth, at.y + top});
        return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }

    GameFixture fx;
    engine::SpriteLibrary sprites{std::filesystem::path(TW_ASSETS_DIR) / "sprites"};
    engine::Scene* scene = nullptr;
    engine::SceneObject* hero = nullptr;
    PlayerHealth* heroHealth = nullptr;
    engine::SceneObject* boss = nullptr;
    engine::Camera* camera = nullptr;
};

bool Overlap(const engine::CanvasRect& a, const engine::CanvasRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class WalkingBoss : public LevelBoss {};

// The boss walks toward the hero and stops at a few distances; standing there, once the camera
// has settled, its body is on the screen and behind no control. Then it walks on up to him.
TEST_P(WalkingBoss, WalksUpToTheHeroAndIsInViewClearOfTheControls) {
    StripBehaviour(*boss);
    auto* body = boss->GetComponent<engine::Body2D>();
    const float screenWidth =
        camera->WorldToScreen(camera->Center() + engine::Vec2{camera->HalfWidth(), 0}).x * 2;
    auto apart = [&] { return std::fabs(hero->Position().x - boss->Position().x); };
    auto walk = [&](float speed) {
        const float toHero = hero->Position().x > boss->Position().x ? 1.f : -1.f;
        body->SetVelocity({toHero * speed, body->Velocity().y});
        heroHealth->health = heroHealth->maxHealth;
        fx.Step();
    };
    for (float stop : {10.f, 7.f, 4.f}) {
        SCOPED_TRACE(stop);
        for (int frame = 0; frame < 60 * 20 && apart() > stop; ++frame) walk(kWalkSpeed);
        ASSERT_LE(apart(), stop + 0.5f) << "penned in";
        for (int frame = 0; frame < 60 * kCameraSettle; ++frame) walk(0);
        const engine::CanvasRect drawn = BossOnScreen();
        EXPECT_GE(drawn.min.x, 0) << "off the left edge";
        EXPECT_LE(drawn.max.x, screenWidth) << "off the right edge";
        for (engine::SceneObject* control : scene->FindByName("Controllers")->Children()) {
            if (!control->ActiveInHierarchy()) continue;
            EXPECT_FALSE(Overlap(drawn, engine::CanvasRectOf(*control)))
                << "behind " << control->Name();
        }
    }
    float closest = apart();
    for (int frame = 0; frame < 60 * 5; ++frame) {
        walk(kWalkSpeed);
        closest = std::min(closest, apart());
    }
    EXPECT_LT(closest, 2) << "the boss got no nearer than this to the hero";
}

INSTANTIATE_TEST_SUITE_P(EachLevel, WalkingBoss, ::testing::Values("Level01", "Level02", "Level04"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

class HoveringBoss : public LevelBoss {};

// The lightning boss hangs over a hero who does nothing; a good share of its strikes must
// land on him, not only the odd one from the edge of its reach.
TEST_P(HoveringBoss, ItsLightningReachesAHeroWhoStandsStill) {
    std::vector<engine::SceneObject*> lightnings;
    for (engine::SceneObject* child : boss->Children()) {
        if (child->Name().rfind("Lightning", 0) == 0) lightnings.push_back(child);
    }
    ASSERT_FALSE(lightnings.empty());
    std::vector<bool> wasOn(lightnings.size(), false);
    int strikes = 0;
    int hits = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        const float before = heroHealth->health;
        fx.Step();
        if (heroHealth->health < before) ++hits;
        heroHealth->health = heroHealth->maxHealth;
        for (std::size_t i = 0; i < lightnings.size(); ++i) {
            const bool on = lightnings[i]->ActiveSelf();
            if (on && !wasOn[i]) ++strikes;
            wasOn[i] = on;
        }
    }
    ASSERT_GE(strikes, 15) << "the boss hardly struck at all in a minute";
    EXPECT_GE(hits * 4, strikes) << hits << " of " << strikes << " strikes hit the hero";
}

INSTANTIATE_TEST_SUITE_P(EachLevel, HoveringBoss, ::testing::Values("Level03"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// The fourth boss's glove against a hero who stands still, to his death and a little after:
// within no second does he lose more than 40 % of his full health, also not in the blast that
// kills him.
class GloveBoss : public LevelBoss {};

TEST_P(GloveBoss, TakesAtMostFortyPercentOfTheHerosHealthInAnySecond) {
    const float full = static_cast<float>(heroHealth->maxHealth);
    std::vector<float> lost;  // after each frame, since the start
    for (int frame = 0; frame < 60 * 120 && (heroHealth->isAlive || lost.size() < 60); ++frame) {
        fx.Step();
        lost.push_back(full - heroHealth->health);
    }
    ASSERT_FALSE(heroHealth->isAlive) << "the glove never killed a hero who stood still";
    for (int frame = 0; frame < 60 * 2; ++frame) {
        fx.Step();
        lost.push_back(full - heroHealth->health);
    }
    const std::size_t second = 60;
    float worst = lost[second - 1];
    for (std::size_t i = second; i < lost.size(); ++i)
        worst = std::max(worst, lost[i] - lost[i - second]);
    EXPECT_LE(worst, 0.4f * full);
}

INSTANTIATE_TEST_SUITE_P(EachLevel, GloveBoss, ::testing::Values("Level04"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
}  // namespace game
