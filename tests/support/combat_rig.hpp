#pragma once
// A small arena for combat tests: ground with its top at y = 0, a wall at x = 10, the sound
// manager with the combat cues, the hero's weapon holder, and helpers that spawn the real
// shot, enemy and boss templates and count what they leave behind.

#include <string>
#include <vector>

#include "bosses/boss_health.hpp"
#include "enemies/test_health.hpp"
#include "engine/camera/follow_camera.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/ui/text_label.hpp"
#include "player/gun.hpp"
#include "player/player_health.hpp"
#include "player/player_score.hpp"
#include "player/weapon_manager.hpp"
#include "tests/player/hero_rig.hpp"
#include "tests/support/game_fixture.hpp"
#include "ui/camera_shake.hpp"

namespace game::testing {

/// Whether a spawned copy has ended: inactive, or already reclaimed by the scene (which
/// happens at the end of the frame in which it went inactive).
inline bool Gone(const engine::Ref<engine::SceneObject>& copy) {
    return !copy || !copy->ActiveSelf();
}

struct CombatRig {
    explicit CombatRig(GameFixture& game, const std::string& sceneName = "Level01")
        : game(game), scene(game.NewScene(sceneName)) {
        AddBlock(scene, "Ground", 0, 0, 60, 2);
        wall = AddBlock(scene, "Wall", 10.5f, 10, 1, 10);
        sound = AddSoundManager(scene, {"BulletHit", "Boss1Critical", "Explosion", "BOSSEXPLODE",
                                        "CoinPick", "Khinkali"});
        weapons = scene.CreateObject("WeaponManager")->AddComponent<WeaponManager>();
    }

    /// Holds a weapon with these values (upgrade `level` applied as the game does).
    Gun* Hold(const std::string& name, int low, int high, float impact, int level = 0,
              float explosionForce = 0) {
        engine::SceneObject* object = scene.CreateObject(name, &weapons->Object());
        object->SetActive(false);
        auto* gun = object->AddComponent<Gun>();
        gun->weapon.name = name;
        gun->damagerandom1 = low;
        gun->damagerandom2 = high;
        gun->impactForce = impact;
        gun->explosionForce = explosionForce;
        gun->level = level;
        for (engine::SceneObject* other : weapons->Object().Children()) other->SetActive(false);
        object->SetActive(true);
        return gun;
    }

    /// The hero (see AddHero) with his health and score.
    HeroParts Hero(engine::Vec2 feet, int maxHealth = 100) {
        return AddHero(scene, feet, [&](HeroParts& p) {
            auto* health = p.hero->AddComponent<PlayerHealth>();
            health->maxHealth = maxHealth;
            health->damageText = &game.runtime.GetTemplate("DamageText");
            p.hero->AddComponent<PlayerScore>();
        });
    }

    // The level's camera shake, wired to a camera as a level's data wire it (it needs one).
    CameraShake* CameraShakeOnACamera() {
        auto* camera = scene.CreateObject("Camera")->AddComponent<engine::FollowCamera>();
        engine::SceneObject* object = scene.CreateObject("Shake");
        object->SetActive(false);
        auto* shake = object->AddComponent<CameraShake>();
        shake->VirtualCamera = camera;
        object->SetActive(true);
        return shake;
    }
    engine::SceneObject* Spawn(const std::string& prefab, engine::Vec3 at, float rotation = 0) {
        return scene.Spawn(game.runtime.GetTemplate(prefab), at, rotation);
    }

    /// A walker standing still (no hero to walk to) with the given tag and plenty of health.
    engine::SceneObject* Enemy(engine::Vec3 at, const std::string& tag = "Gangsta") {
        engine::SceneObject* enemy = Spawn("Walker", at);
        enemy->SetTag(tag);
        enemy->GetComponent<TestHealth>()->maxHealth = 1000;
        return enemy;
    }

    /// A boss body without behaviour (it never turns), facing `facing` (+1 or -1), with
    /// `armor`, the real death effects and loot, and a health bar.
    engine::SceneObject* Boss(engine::Vec3 at, float facing, float armor) {
        static const engine::Json kBoss = {
            {"object",
             {{"name", "Boss"},
              {"tag", "BOSS"},
              {"layer", "Boss"},
              {"scale", {2, 2, 1}},
              {"components",
               {{{"type", "Body2D"}, {"mass", 20}, {"gravityScale", 2}, {"fixedRotation", true}},
                {{"type", "BoxCollider2D"}, {"size", {0.8, 1.9}}, {"offset", {0, 0.95}}},
                {{"type", "BOSSHealth"},
                 {"maxHealth", 600},
                 {"fill", "Boss/HealthBar/Fill"},
                 {"dieParticles", "BossExplosion"},
                 {"afterParticlesTimer", 1.5},
                 {"coinPrefabs", "Coin"},
                 {"khinkaliPrefabs", "Khinkali"}}}},
              {"children",
               {{{"name", "HealthBar"},
                 {"position", {0, 2.35}},
                 {"components", {{{"type", "BOSSHealthBar"}}}},
                 {"children", {{{"name", "Fill"}, {"scale", {2, 0.5, 1}}}}}}}}}}};
        if (!bossTemplate) bossTemplate = &game.runtime.Templates().Add("RigBoss", kBoss);
        engine::SceneObject* boss = scene.Spawn(*bossTemplate, at, 0);
        engine::Vec3 scale = boss->LocalScale();
        scale.x = facing * std::abs(scale.x);
        boss->SetLocalScale(scale);
        boss->GetComponent<BOSSHealth>()->armor = armor;
        return boss;
    }

    /// Active top-level copies named `name`.
    std::vector<engine::SceneObject*> Active(const std::string& name) const {
        std::vector<engine::SceneObject*> out;
        for (engine::SceneObject* root : scene.Roots()) {
            if (root->Name() == name && root->ActiveSelf()) out.push_back(root);
        }
        return out;
    }

    /// The texts of the floating numbers on screen.
    std::vector<std::string> Numbers() const {
        std::vector<std::string> out;
        for (engine::SceneObject* number : Active("DamageText")) {
            out.push_back(number->GetComponentInChildren<engine::TextLabel>()->text);
        }
        return out;
    }

    engine::Color NumberColor(std::size_t i = 0) const {
        return Active("DamageText").at(i)->GetComponentInChildren<engine::TextLabel>()->color;
    }

    GameFixture& game;
    engine::Scene& scene;
    engine::SceneObject* wall = nullptr;
    SoundManagerScript* sound = nullptr;
    WeaponManager* weapons = nullptr;
    const engine::Template* bossTemplate = nullptr;
};

}  // namespace game::testing
