// The hero as the first level builds him: its data wires stick and buttons to him. The
// level's wave director runs meanwhile; its walkers come from the far edges and platforms.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "enemies/test_health.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/widget_system.hpp"
#include "player/gun.hpp"
#include "player/hero_arm_look.hpp"
#include "player/player_movement.hpp"
#include "player/player_shoot.hpp"
#include "player/weapon_manager.hpp"
#include "tests/support/game_fixture.hpp"

namespace game::testing {
namespace {

class Level01HeroTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fx.SkipTutorial();
        scene = &fx.runtime.LoadScene("Level01");
        hero = scene->FindByName("Hero");
        ASSERT_NE(hero, nullptr);
        movement = hero->GetComponent<PlayerMovement>();
        shoot = hero->GetComponentInChildren<PlayerShoot>();
        fx.StepSeconds(0.5f);
    }
    engine::WidgetSystem& Widgets() { return scene->System<engine::WidgetSystem>(); }

    testing::GameFixture fx;
    engine::Scene* scene = nullptr;
    engine::SceneObject* hero = nullptr;
    PlayerMovement* movement = nullptr;
    PlayerShoot* shoot = nullptr;
};

// A new player owns the Pistol only, and holds it.
TEST_F(Level01HeroTest, HeroStandsHoldingThePistolWithTheLightWeaponControls) {
    EXPECT_TRUE(movement->isGrounded);
    EXPECT_NEAR(hero->Position().y, 0, 0.05f);
    EXPECT_TRUE(scene->FindByName("Pistol") != nullptr);
    EXPECT_EQ(scene->FindByName("AK"), nullptr);
    EXPECT_TRUE(shoot->autoAim);
    EXPECT_NE(scene->FindByName("ShootButton"), nullptr);
    EXPECT_EQ(scene->FindByName("ShootButtonLeft"), nullptr);
    EXPECT_EQ(scene->FindByName("AimJoystick"), nullptr);
}

TEST_F(Level01HeroTest, StickRunsHimAtSevenUnitsASecond) {
    float x0 = hero->Position().x;
    Widgets().SetJoystickValue("MoveJoystick", {-1, 0});
    fx.StepSeconds(1);
    EXPECT_NEAR(hero->Position().x - x0, -7, 0.4f);  // ground friction takes a little
    EXPECT_EQ(hero->LocalScale().x, -1);
}

TEST_F(Level01HeroTest, JumpButtonClearsALowPlatformAndTheSecondPressJumpsAgainInTheAir) {
    float y0 = hero->Position().y;
    Widgets().TapWidget("JumpButton");
    float top = y0;
    for (int i = 0; i < 30; ++i) {
        fx.Step();
        top = std::max(top, hero->Position().y);
    }
    EXPECT_GT(top - y0, 3.1f);  // a low platform stands 3 units high
    EXPECT_EQ(movement->jumps, movement->jumpsValue);
    Widgets().TapWidget("JumpButton");
    fx.Step();
    EXPECT_EQ(movement->jumps, movement->jumpsValue - 1);
}

TEST_F(Level01HeroTest, HeldFireButtonShootsAheadAndTheSlideButtonSlides) {
    Widgets().PressWidget("ShootButton");
    fx.StepSeconds(0.8f);  // the Pistol fires every 0.35 s
    EXPECT_TRUE(shoot->shootTouching);
    int bullets = 0;
    for (auto* root : scene->Roots()) {
        if (root->Name() != "PistolBullet" || !root->ActiveSelf()) continue;
        ++bullets;
        EXPECT_GT(root->Position().x, hero->Position().x + 1);  // flown ahead of him
    }
    EXPECT_GT(bullets, 1);
    Widgets().ReleaseWidget("ShootButton");
    fx.Step(2);
    EXPECT_FALSE(shoot->shootTouching);

    Widgets().PressWidget("SlideButton");
    fx.Step(2);
    EXPECT_TRUE(movement->isSliding);
    EXPECT_GT(hero->GetComponent<engine::Body2D>()->Velocity().x, 5);
    Widgets().ReleaseWidget("SlideButton");
    fx.Step(2);
    EXPECT_FALSE(movement->isSliding);
    EXPECT_TRUE(movement->canMove);
}

TEST_F(Level01HeroTest, ArmAimsAtAnEnemyUnderEnemies) {
    engine::SceneObject* enemies = scene->FindByName("Enemies");
    ASSERT_NE(enemies, nullptr);
    // Only the enemy placed here may be the nearest one: the director's walkers leave.
    scene->FindByName("WaveDirector")->SetActive(false);
    for (engine::SceneObject* walker : enemies->Children()) walker->SetActive(false);
    engine::SceneObject* enemy = scene->CreateObject("Walker", enemies);
    enemy->SetActive(false);
    enemy->SetTag("Gangsta");
    enemy->SetLayer(10);
    enemy->SetPosition(hero->Position() + engine::Vec3{-5, 1});
    enemy->AddComponent<engine::BoxCollider2D>()->SetSize({1, 2});
    enemy->AddComponent<TestHealth>()->maxHealth = 100;
    enemy->SetActive(true);

    Widgets().PressWidget("ShootButton");
    fx.StepSeconds(0.5f);
    EXPECT_EQ(shoot->enemyTarget.Get(), enemy);
    float rotation = shoot->ArmRotation();
    EXPECT_GT(rotation, 180);  // turned to the left, where the enemy stands
    EXPECT_LT(rotation, 360);
}

// The arm aims at a walker's position, the middle of its body: the held fire's rounds cross
// the walker's place at the height of its body, not at its feet in the ground.
TEST_F(Level01HeroTest, HeldFireCrossesAStandingWalkerAtBodyHeight) {
    scene->FindByName("WaveDirector")->SetActive(false);
    engine::SceneObject* enemies = scene->FindByName("Enemies");
    for (engine::SceneObject* walker : enemies->Children()) walker->SetActive(false);
    for (float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side);
        engine::SceneObject* walker =
            scene->Spawn(fx.runtime.GetTemplate("Walker"),
                         hero->Position() + engine::Vec3{side * 7, 1}, 0, enemies);
        // It must outlive the held fire: the hero aims ahead, not at it, once it is dead.
        walker->GetComponent<TestHealth>()->maxHealth = 1e6f;
        fx.StepSeconds(1);  // landed and walked up to its stopping distance
        Widgets().PressWidget("ShootButton");
        fx.StepSeconds(1);
        float feet = hero->Position().y;  // both stand on the same ground
        for (engine::SceneObject* root : scene->Roots()) {
            if (root->Name() != "YellowBullet" || !root->ActiveSelf()) continue;
            engine::Vec2 at = root->Position().XY();
            engine::Vec2 v = root->GetComponent<engine::Body2D>()->Velocity();
            // Rounds of the last third of a second fly straight along the settled aim.
            if (v.x * side <= 0 || std::abs(at.x - hero->Position().x) > 10) continue;
            float crossing = at.y + v.y * (walker->Position().x - at.x) / v.x;
            EXPECT_GT(crossing, feet + 0.5f);
            EXPECT_LT(crossing, feet + 1.6f);
        }
        // Rounds in flight are few (they stop in the walker), but the walker took hits: the
        // rounds reached its body instead of the ground at its feet.
        EXPECT_LT(walker->GetComponent<TestHealth>()->health, 1e6f);
        Widgets().ReleaseWidget("ShootButton");
        walker->SetActive(false);
        fx.StepSeconds(0.5f);
    }
}

// The hero keeps facing the way he ran while the arm aims at an enemy ahead of him or
// behind him. Whichever way, the gun's muzzle is out on the enemy's side, the arm is drawn
// from the shoulder with its lit side and the gun's top up, and only an arm aiming behind
// goes under the body (the far arm reaching back) instead of across his chest.
TEST_F(Level01HeroTest, AnArmAimingBehindIsDrawnReachingBackFromTheShoulder) {
    scene->FindByName("WaveDirector")->SetActive(false);
    engine::SceneObject* enemies = scene->FindByName("Enemies");
    for (engine::SceneObject* walker : enemies->Children()) walker->SetActive(false);
    engine::SceneObject* arm = &shoot->Object();
    const int bodyOrder = hero->GetComponent<engine::SpriteRenderer>()->sortingOrder;
    auto drawn = [](const engine::SceneObject& object) {
        engine::DrawList list;
        object.GetComponent<engine::SpriteRenderer>()->Draw(list);
        EXPECT_EQ(list.Items().size(), 1u);
        return list.Items().at(0);
    };
    struct Case {
        float facing;  // the hero's x scale
        float side;    // where the enemy stands
        bool behind;
    };
    for (const Case c :
         {Case{1, 1, false}, Case{1, -1, true}, Case{-1, -1, false}, Case{-1, 1, true}}) {
        SCOPED_TRACE(::testing::Message() << "facing " << c.facing << ", enemy " << c.side);
        hero->SetLocalScale({c.facing, 1, 1});
        engine::SceneObject* enemy = scene->CreateObject("Walker", enemies);
        enemy->SetActive(false);
        enemy->SetTag("Gangsta");
        enemy->SetLayer(10);
        enemy->SetPosition(hero->Position() + engine::Vec3{c.side * 5, 1.2f});
        enemy->AddComponent<engine::BoxCollider2D>()->SetSize({1, 2});
        enemy->AddComponent<TestHealth>()->maxHealth = 1e6f;
        enemy->SetActive(true);
        Widgets().PressWidget("ShootButton");
        fx.StepSeconds(0.5f);
        ASSERT_EQ(shoot->enemyTarget.Get(), enemy);
        EXPECT_EQ(hero->LocalScale().x, c.facing);  // aiming never turns him

        const engine::SceneObject& gun = shoot->gun->Object();
        const engine::Vec2 shoulder = arm->Position().XY();
        EXPECT_GT((shoot->gun->bulletPos->Position().x - shoulder.x) * c.side, 0.5f);
        const engine::DrawItem armDrawn = drawn(*arm);
        const engine::DrawItem gunDrawn = drawn(gun);
        EXPECT_NEAR(armDrawn.sprite.transform.offset.x, shoulder.x, 1e-4f);
        EXPECT_NEAR(armDrawn.sprite.transform.offset.y, shoulder.y, 1e-4f);
        // The arm's hand end (its local -y) reaches toward the enemy.
        EXPECT_GT(armDrawn.sprite.transform.ApplyVector({0, -1}).x * c.side, 0.9f);
        EXPECT_GT(armDrawn.sprite.transform.ApplyVector({1, 0}).y, 0.9f);  // lit side up
        EXPECT_GT(gunDrawn.sprite.transform.ApplyVector({0, 1}).y, 0.9f);  // gun's top up
        if (c.behind) {
            EXPECT_LT(armDrawn.sortOrder, bodyOrder);
            EXPECT_LT(gunDrawn.sortOrder, bodyOrder);
        } else {
            EXPECT_GT(armDrawn.sortOrder, bodyOrder);
            EXPECT_GT(gunDrawn.sortOrder, bodyOrder);
        }
        EXPECT_GT(armDrawn.sortOrder, gunDrawn.sortOrder);  // the hand over the grip

        Widgets().ReleaseWidget("ShootButton");
        enemy->SetActive(false);
        fx.StepSeconds(0.5f);
    }
}

// An arm aiming about straight up keeps the side it came from: a target a hair past the
// vertical does not move the arm from behind the body to in front of it, or back.
TEST_F(Level01HeroTest, AnArmAtTheVerticalKeepsTheSideItCameFrom) {
    scene->FindByName("WaveDirector")->SetActive(false);
    engine::SceneObject* enemies = scene->FindByName("Enemies");
    for (engine::SceneObject* walker : enemies->Children()) walker->SetActive(false);
    engine::SceneObject* arm = &shoot->Object();
    auto* look = arm->GetComponent<HeroArmLook>();
    ASSERT_NE(look, nullptr);
    hero->SetLocalScale({1, 1, 1});
    engine::SceneObject* enemy = scene->CreateObject("Walker", enemies);
    enemy->SetActive(false);
    enemy->SetTag("Gangsta");
    enemy->SetLayer(10);
    enemy->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
    enemy->AddComponent<TestHealth>()->maxHealth = 1e6f;
    enemy->SetPosition(arm->Position() + engine::Vec3{-5, 0});
    enemy->SetActive(true);
    Widgets().PressWidget("ShootButton");
    struct Step {
        engine::Vec2 at;  // the enemy, from the shoulder
        bool behind;
    };
    for (const Step step : {Step{{-5, 0}, true}, Step{{0.2f, 4}, true}, Step{{3, 3}, false},
                            Step{{-0.2f, 4}, false}, Step{{-3, 3}, true}}) {
        SCOPED_TRACE(::testing::Message() << step.at.x << ", " << step.at.y);
        enemy->SetPosition(arm->Position() + engine::Vec3{step.at.x, step.at.y});
        fx.StepSeconds(0.5f);
        ASSERT_EQ(shoot->enemyTarget.Get(), enemy);
        EXPECT_EQ(look->behind, step.behind);
    }
}

// Hanging from the resting arm, no gun reaches below the hero's feet, whichever he holds.
TEST_F(Level01HeroTest, NoGunAtRestReachesBelowHisFeet) {
    engine::SpriteLibrary sprites(std::filesystem::path(TW_ASSETS_DIR) / "sprites");
    engine::SceneObject* weapons = scene->FindByName("WeaponManager");
    ASSERT_NE(weapons, nullptr);
    for (engine::SceneObject* gun : weapons->Children()) {
        SCOPED_TRACE(gun->Name());
        for (engine::SceneObject* other : weapons->Children()) other->SetActive(other == gun);
        fx.StepSeconds(0.5f);
        EXPECT_NEAR(shoot->ArmRotation(), shoot->resting, 0.5f);
        engine::DrawList list;
        gun->GetComponent<engine::SpriteRenderer>()->Draw(list);
        ASSERT_EQ(list.Items().size(), 1u);
        const engine::SpriteItem& drawn = list.Items()[0].sprite;
        const engine::SpriteSheet* sheet = sprites.Find(drawn.sheet);
        ASSERT_NE(sheet, nullptr);
        for (engine::Vec2 corner : {engine::Vec2{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
            float y = drawn.transform.Apply(sheet->OffsetFromPivot(corner)).y;
            EXPECT_GE(y, hero->Position().y - 0.01f);
        }
    }
}

// Each held weapon is drawn with the catalogue's picture of it, at that picture's own size,
// and fires from the end of its drawn barrel: a player sees what he holds.
TEST_F(Level01HeroTest, EachHeldWeaponIsDrawnAsItselfWithItsMuzzleAtTheBarrelsEnd) {
    std::ifstream file(std::filesystem::path(TW_ASSETS_DIR) / "weapons.json");
    const nlohmann::json catalogue = nlohmann::json::parse(file);
    std::map<std::string, std::string> spriteOf;
    for (const auto& w : catalogue.at("weapons")) {
        spriteOf[w.at("name").get<std::string>()] = w.at("sprite").get<std::string>();
    }
    engine::SpriteLibrary sprites(std::filesystem::path(TW_ASSETS_DIR) / "sprites");
    engine::SceneObject* weapons = scene->FindByName("WeaponManager");
    ASSERT_NE(weapons, nullptr);
    ASSERT_EQ(weapons->Children().size(), spriteOf.size());
    for (engine::SceneObject* held : weapons->Children()) {
        SCOPED_TRACE(held->Name());
        const Gun* gun = held->GetComponent<Gun>();
        ASSERT_NE(gun, nullptr);
        ASSERT_EQ(spriteOf.count(gun->weapon.name), 1u);
        const std::string& sheetName = held->GetComponent<engine::SpriteRenderer>()->sheet;
        EXPECT_EQ(sheetName, spriteOf[gun->weapon.name]);
        const engine::SpriteSheet* sheet = sprites.Find(sheetName);
        ASSERT_NE(sheet, nullptr);
        auto muzzle = sheet->PointOffset("muzzle");
        ASSERT_TRUE(muzzle.has_value());
        ASSERT_NE(gun->bulletPos.Get(), nullptr);
        EXPECT_EQ(gun->bulletPos->Parent(), held);
        const engine::Vec3 at = gun->bulletPos->LocalPosition();
        EXPECT_NEAR(at.x, muzzle->x, 0.02f);
        EXPECT_NEAR(at.y, muzzle->y, 0.02f);
        EXPECT_EQ(held->LocalScale().x, 1);  // drawn at its picture's own size
        EXPECT_EQ(held->LocalScale().y, 1);
    }
}

}  // namespace
}  // namespace game::testing
