// Nothing the game moves passes through the thinnest platform of its levels at the highest
// speed it can reach: each shot kind along its flight, the pickups, the hero and the enemies
// falling. Shots and pickups are swept (their bodies are continuous); the hero and the enemies
// are large enough for plain steps.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "engine/physics/body_2d.hpp"
#include "tests/support/combat_rig.hpp"

namespace game {
namespace {

using testing::CombatRig;
using testing::GameFixture;

constexpr float kPlatformTop = 20;           // high above the rig's ground
constexpr float kPlatformThickness = 0.75f;  // the Platform templates, the thinnest in levels
constexpr float kGravity = 20;               // assets/physics.json, downward
// Falls: pickups from the top of a level's view (the khinkali spawner is at 14); the hero and
// the enemies from above the highest platform and spawn point with a jump on top.
constexpr float kPickupFall = 16;
constexpr float kFighterFall = 10;

// The hero's body as its template has it, without the controls and the arm that need the
// level's canvas.
const engine::Template& HeroBody(GameFixture& game) {
    std::ifstream in(std::string(TW_ASSETS_DIR) + "/templates/Hero.json");
    engine::Json doc = engine::Json::parse(in);
    engine::Json& object = doc["object"];
    engine::Json kept = engine::Json::array();
    for (const engine::Json& c : object["components"]) {
        if (c["type"] == "Body2D" || c["type"] == "CapsuleCollider2D") kept.push_back(c);
    }
    object["components"] = kept;
    object.erase("children");
    return game.runtime.Templates().Add("HeroBody", doc);
}

float FallSpeed(float gravityScale, float height, float launch = 0) {
    return std::sqrt(launch * launch + 2 * kGravity * gravityScale * height);
}

TEST(ThinPlatform, NothingPassesThroughItAtItsTopSpeed) {
    struct Case {
        const char* prefab;
        float speed;     // downward, units per second
        float rotation;  // degrees: shots fly along their own x axis
        bool isShot;     // ends at its first touch instead of coming to rest
    };
    const Case cases[] = {
        {"YellowBullet", 34, -90, true},  // the M4's bullet speed, the fastest gun
        {"PistolBullet", 25, 0, true},    // its own speed, along its -y axis
        {"Rocket", 16, -90, true},
        {"GangstaBullet", 40, -90, true},  // enemy shots, faster than any is fired
        {"MavneBullet", 40, -90, true},
        {"LaserBolt", 40, -90, true},
        {"M32Grenade", FallSpeed(1, kPickupFall, 14), 0, false},
        {"Grenade", FallSpeed(1, kPickupFall, 10), 0, false},
        {"Coin", FallSpeed(1.5f, kPickupFall), 0, false},
        {"Khinkali", FallSpeed(0.6f, kPickupFall), 0, false},
        {"Hero", FallSpeed(2, kFighterFall), 0, false},
        {"Walker", FallSpeed(2, kFighterFall), 0, false},
        {"Tuntula", FallSpeed(2, kFighterFall), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefab) + " at " + std::to_string(c.speed) + " units/s");
        GameFixture game;
        CombatRig rig(game);
        rig.Hold("M4", 10, 20, 3);
        testing::AddBlock(rig.scene, "Platform", 0, kPlatformTop, 6, kPlatformThickness)
            ->SetTag("Ground");
        const engine::Template& prefab =
            std::string(c.prefab) == "Hero" ? HeroBody(game) : game.runtime.GetTemplate(c.prefab);
        engine::SceneObject* copy =
            rig.scene.Spawn(prefab, {0, kPlatformTop + 1.5f + c.speed * 0.01f, 0}, c.rotation);
        auto* body = copy->GetComponent<engine::Body2D>();
        ASSERT_NE(body, nullptr);
        engine::Ref<engine::SceneObject> ref(copy);
        float lowest = copy->Position().y;
        for (int frame = 0; frame < 60 && !testing::Gone(ref); ++frame) {
            if (c.isShot || frame == 0) body->SetVelocity({0, -c.speed});
            game.Step();
            if (!testing::Gone(ref)) lowest = std::min(lowest, ref->Position().y);
        }
        EXPECT_GT(lowest, kPlatformTop - kPlatformThickness) << "it went through";
        if (c.isShot) {
            EXPECT_TRUE(testing::Gone(ref)) << "the shot never met the platform";
        }
    }
}

}  // namespace
}  // namespace game
