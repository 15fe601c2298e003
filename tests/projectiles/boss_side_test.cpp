// Which side of a boss a bullet strikes: the side it came from. By the time the contact of a
// fast bullet is seen it may be past the middle of a narrow boss, so where it stands then
// must not decide. Every boss the game ships, every gun's bullet at that gun's speed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/box_collider_2d.hpp"
#include "projectiles/boss_hit.hpp"
#include "projectiles/brul_bullet_script.hpp"
#include "tests/support/combat_rig.hpp"

namespace game {
namespace {

using testing::CombatRig;
using testing::GameFixture;
using testing::Gone;

// A shipped boss held still: only its health, body and colliders go on, so that it neither
// walks, turns nor attacks while it is shot at.
engine::SceneObject* StillBoss(CombatRig& rig, const std::string& name, engine::Vec3 at) {
    engine::SceneObject* boss = rig.Spawn(name, at);
    for (const auto& component : boss->Components()) {
        engine::Component* c = component.get();
        bool keep = dynamic_cast<BOSSHealth*>(c) || dynamic_cast<engine::Body2D*>(c) ||
                    dynamic_cast<engine::Collider2D*>(c);
        if (!keep) c->SetEnabled(false);
    }
    auto* body = boss->GetComponent<engine::Body2D>();
    body->SetKinematic(true);
    body->SetVelocity({0, 0});
    return boss;
}

void Face(engine::SceneObject& boss, float facing) {
    engine::Vec3 scale = boss.LocalScale();
    scale.x = facing * std::abs(scale.x);
    boss.SetLocalScale(scale);
}

// The middle of the boss's box, where the hero aims.
engine::Vec3 Chest(const engine::SceneObject& boss) {
    const auto* box = boss.GetComponent<engine::BoxCollider2D>();
    engine::Vec3 at = boss.Position();
    return {at.x, at.y + box->Offset().y * std::abs(boss.LocalScale().y), 0};
}

// The hero's guns that fire bullets, at the speeds of the hero's template; the Pistol's bullet
// flies at its own speed and the others are launched at their gun's.
struct Gun {
    const char* name;
    const char* bullet;
    float speed;
};
// How far from the boss's middle a shot starts: pressed against him, the muzzle is already
// past it; from further off, one physics step of flight in tenths, so that the contact is
// seen at every depth a bullet can reach.
constexpr float kDistances[] = {-0.1f, 2.0f, 2.1f, 2.2f, 2.3f, 2.4f, 2.5f, 2.6f, 2.7f};

constexpr Gun kGuns[] = {
    {"Pistol", "PistolBullet", 25},
    {"AK-47", "YellowBullet", 30},
    {"M16A4", "YellowBullet", 34},
    {"Shotgun", "YellowBullet", 28},
};

// Fires one bullet from `fromX` along x, toward +x for `direction` 1; returns the boss's loss,
// the bullet's damage and whether it was a critical.
struct Outcome {
    float lost = 0;
    float damage = 0;
    bool critical = false;
};
Outcome Fire(GameFixture& game, CombatRig& rig, engine::SceneObject& boss, const Gun& gun,
             float fromX, float direction, float frame) {
    auto* health = boss.GetComponent<BOSSHealth>();
    health->health = health->maxHealth;
    const int cues = game.audio.PlayCount("Boss1Critical");
    engine::Vec3 chest = Chest(boss);
    engine::SceneObject* bullet = nullptr;
    Outcome out;
    if (std::string(gun.bullet) == "PistolBullet") {
        // Rotation 90 aims the bullet's -y axis at +x.
        bullet = rig.Spawn(gun.bullet, {fromX, chest.y, 0}, 90 * direction);
        out.damage = static_cast<float>(bullet->GetComponent<BrulBulletScript>()->damage);
    } else {
        bullet = rig.Spawn(gun.bullet, {fromX, chest.y, 0});
        bullet->GetComponent<engine::Body2D>()->SetVelocity({gun.speed * direction, 0});
        out.damage = 20;  // the rig's held gun: [20, 21)
    }
    engine::Ref<engine::SceneObject> ref(bullet);
    for (float t = 0; t < 1 && !Gone(ref); t += frame) game.Step(1, frame);
    EXPECT_TRUE(Gone(ref));
    out.lost = health->maxHealth - health->health;
    out.critical = game.audio.PlayCount("Boss1Critical") > cues;
    return out;
}

TEST(BossHitSide, NoFrontalHitIsACriticalAndEveryHitFromBehindIs) {
    for (const char* bossName : {"Boss1", "Boss2", "Boss3", "Boss4"}) {
        for (float frame : {1.0f / 60, 1.0f / 120}) {
            GameFixture game;
            CombatRig rig(game);
            rig.Hold("AK", 20, 21, 0);
            engine::SceneObject* boss = StillBoss(rig, bossName, {3, 0, 0});
            game.Step(2, frame);
            const float armor = boss->GetComponent<BOSSHealth>()->armor;
            ASSERT_GT(armor, 0) << bossName;
            for (const Gun& gun : kGuns) {
                for (float facing : {1.0f, -1.0f}) {
                    for (float side : {-1.0f, 1.0f}) {
                        for (float distance : kDistances) {
                            // Behind a boss facing +x is its left.
                            bool behind = side == -facing;
                            SCOPED_TRACE(std::string(bossName) + " " + gun.name + " at " +
                                         std::to_string(static_cast<int>(std::round(1 / frame))) +
                                         " Hz, facing " + std::to_string(facing) +
                                         (behind ? ", from behind" : ", from the front") + " at " +
                                         std::to_string(distance));
                            Face(*boss, facing);
                            Outcome hit =
                                Fire(game, rig, *boss, gun, 3 + distance * side, -side, frame);
                            EXPECT_EQ(boss->LocalScale().x > 0, facing > 0);  // held still
                            EXPECT_EQ(hit.critical, behind);
                            EXPECT_FLOAT_EQ(hit.lost, behind ? hit.damage : hit.damage - armor);
                        }
                    }
                }
            }
        }
    }
}

// A blast does not travel: it is judged by where it bursts, as before.
TEST(BossHitSide, ABlastIsJudgedByWhereItIsAndAShotByTheWayItFlies) {
    GameFixture game;
    CombatRig rig(game);
    engine::SceneObject* boss = rig.Boss({5, 0}, +1, 10);
    struct Case {
        float hitterX;
        float travelX;
        bool back;
    };
    const Case cases[] = {
        {4.9f, 0, true},     // a blast on his left: behind a boss facing +x
        {5.1f, 0, false},    // on his right: in front
        {5.1f, 30, true},    // a bullet flying +x already past his middle came from behind
        {4.9f, -30, false},  // one flying -x came from the front
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hitterX) + " travelling " + std::to_string(c.travelX));
        EXPECT_EQ(IsBackHit(*boss, c.hitterX, c.travelX), c.back);
    }
    Face(*boss, 0);  // a boss turned edge-on has no back
    EXPECT_FALSE(IsBackHit(*boss, 4, 30));
    EXPECT_FALSE(IsBackHit(*boss, 4, 0));
}

}  // namespace
}  // namespace game
