// Bullets and explosions ask one rule what they may hurt: whatever the one hurts, so does the
// other, for every kind of enemy and boss the game ships and for a kind it does not know.
#include <gtest/gtest.h>

#include <string>

#include "bosses/boss_health.hpp"
#include "enemies/gangsta_health.hpp"
#include "enemies/test_health.hpp"
#include "projectiles/my_explosion_script.hpp"
#include "shared/layers.hpp"
#include "tests/support/combat_rig.hpp"

namespace game::testing {
namespace {

constexpr float kDamage = 10;

// The health of whichever health component the target carries.
float HealthOf(const engine::SceneObject& target) {
    if (auto* h = target.GetComponent<TestHealth>()) return h->health;
    if (auto* h = target.GetComponent<BOSSHealth>()) return h->health;
    if (auto* h = target.GetComponent<GangstaHealth>()) return h->health;
    ADD_FAILURE() << target.Name() << " has no health";
    return 0;
}

struct TargetCase {
    const char* what;
    const char* prefab;  // a template, or "boss" for the rig's boss body
    const char* tag;     // retagged to this when not empty
    const char* layer;   // moved to this layer when not empty
    bool hurt;
};

// Places the target at x = 3 standing still, lets it start, and returns it.
engine::SceneObject* Place(CombatRig& rig, const TargetCase& c) {
    std::string prefab = c.prefab;
    engine::SceneObject* target = prefab == "boss" ? rig.Boss({3, 0}, 1, 0)  // back to x < 3
                                                   : rig.Spawn(prefab, {3, 0});
    if (*c.tag) target->SetTag(c.tag);
    if (*c.layer) target->SetLayer(LayerNamed(rig.game.runtime, c.layer));
    rig.game.Step();
    return target;
}

class ShotAndBlast : public ::testing::TestWithParam<TargetCase> {};

TEST_P(ShotAndBlast, HurtTheSameTargets) {
    const TargetCase& c = GetParam();
    {
        SCOPED_TRACE("bullet");
        GameFixture game;
        CombatRig rig(game);
        rig.Hold("AK", static_cast<int>(kDamage), static_cast<int>(kDamage) + 1, 0);
        engine::SceneObject* target = Place(rig, c);
        float before = HealthOf(*target);
        engine::SceneObject* bullet = rig.Spawn("YellowBullet", {0, 1});
        bullet->GetComponent<engine::Body2D>()->SetVelocity({30, 0});
        game.StepSeconds(0.3f);
        EXPECT_FLOAT_EQ(before - HealthOf(*target), c.hurt ? kDamage : 0);
    }
    {
        SCOPED_TRACE("blast");
        GameFixture game;
        CombatRig rig(game);
        engine::SceneObject* target = Place(rig, c);
        float before = HealthOf(*target);
        auto* blast = rig.Spawn("Explosion", {2.5f, 1})->GetComponent<MyExplosionScript>();
        blast->damage = kDamage;
        game.StepSeconds(0.1f);
        EXPECT_FLOAT_EQ(before - HealthOf(*target), c.hurt ? kDamage : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ShotAndBlast,
    ::testing::Values(
        TargetCase{"walker", "Walker", "", "", true}, TargetCase{"gunman", "Gangsta", "", "", true},
        TargetCase{"mavne", "Mavne", "", "", true}, TargetCase{"tuntula", "Tuntula", "", "", true},
        TargetCase{"bomber", "Bomber", "", "", true}, TargetCase{"boss", "boss", "", "", true},
        // A new kind of enemy with a tag of its own.
        TargetCase{"new kind", "Walker", "Snail", "", true},
        // The self-contained gunman's health is not one a hitter reaches.
        TargetCase{"solo gunman", "GangstaSolo", "", "", false},
        TargetCase{"enemy off the enemy layer", "Walker", "", "Default", false}),
    [](const ::testing::TestParamInfo<TargetCase>& info) {
        std::string name = info.param.what;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

}  // namespace
}  // namespace game::testing
