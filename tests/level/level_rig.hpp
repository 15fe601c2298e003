/*
 * Sets up a small level around an EnemySpawnerScript so that tests can watch its waves without a
 * level file. Constructing the rig registers the enemy, boss and banner templates with the game;
 * Build then makes a new scene, fills it with the objects the director refers to, and switches the
 * director on last. Tests read the results through the pointers the rig keeps, and those to scene
 * objects are null until Build has run. The rig only borrows the game, so the game has to outlive
 * it.
 */
#pragma once

// A level as the wave director sees it: "Enemies" and "Canvas", spawn points, panels, a
// countdown label and small enemy, boss and banner templates.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/ui/text_label.hpp"
#include "level/enemy_spawner_script.hpp"
#include "tests/support/game_fixture.hpp"

namespace game::testing {

inline constexpr engine::Color kBannerColor{1, 0.8f, 0, 1};

struct LevelRig {
    /// Designer values the tests change; the director is made by Build.
    struct Setup {
        float spawnDelay = 0.1f;
        float coolDownTime = 0.5f;
        float spawnTimer = 5;
        int waveCounter = 1;
        // Goes into the director's own field, whereas storedTutCount goes into the settings.
        int tutCount = 0;
        /// Written under "tutCount" before the level starts; none leaves the store as it is.
        /// The default keeps the tutorial (and its pause) out of the way.
        std::optional<int> storedTutCount = 0;
    };

    explicit LevelRig(GameFixture& game) : game(game) {
        engine::TemplateLibrary& templates = game.runtime.Templates();
        // Grunt and brute share one tag and the boss has its own, so KillAll and ActiveEnemies can
        // pick out either kind by tag.
        grunt = &templates.Add("RigGrunt", {{"object", {{"name", "Grunt"}, {"tag", "Gangsta"}}}});
        brute = &templates.Add("RigBrute", {{"object", {{"name", "Brute"}, {"tag", "Gangsta"}}}});
        boss = &templates.Add("RigBoss", {{"object", {{"name", "Boss"}, {"tag", "BOSS"}}}});
        engine::Json label = {{"type", "TextLabel"},
                              {"worldSpace", true},
                              {"color", {kBannerColor.r, kBannerColor.g, kBannerColor.b, 1}}};
        // Banners() finds its labels by this object's name, so the two must agree.
        banner = &templates.Add("RigBanner",
                                {{"object", {{"name", "Banner"}, {"components", {label}}}}});
    }

    EnemySpawnerScript& Build(const Setup& setup) {
        // Stored before the director is switched on, so that the value is in place when it starts.
        if (setup.storedTutCount) {
            game.runtime.Settings().SetInt("tutCount", *setup.storedTutCount);
        }
        engine::Scene& scene = game.NewScene("Level01");
        enemies = scene.CreateObject("Enemies");
        canvas = scene.CreateObject("Canvas");
        // Each panel starts hidden, so one found active later was opened after the set-up.
        auto panel = [&](const char* name) {
            engine::SceneObject* p = scene.CreateObject(name, canvas);
            p->SetActive(false);
            return p;
        };
        cooldownPanel = panel("Cooldown");
        inventoryPanel = panel("Inventory");
        bossPanel = panel("BossPanel");
        tutPanel = panel("Tutorial");
        reminderPanel = panel("Reminder");
        completePanel = panel("Complete");
        countDown = scene.CreateObject("CountDown", canvas)->AddComponent<engine::TextLabel>();
        wavePos = scene.CreateObject("WavePos");
        wavePos->SetPosition({3, 4, 0});
        // A second Build makes new spawn points, so the pointers from the earlier scene have to
        // go.
        spawners.clear();
        for (float x : {-10.0f, 10.0f}) {
            spawners.push_back(scene.CreateObject("Spawner"));
            spawners.back()->SetPosition({x, 1, 0});
        }
        bossSpawner = scene.CreateObject("BossSpawner");
        bossSpawner->SetPosition({0, 6, 0});

        engine::SceneObject* host = scene.CreateObject("Director");
        // The director stays inactive while its values and references are filled in. Switched on
        // any sooner, it could start with some of them still unset.
        host->SetActive(false);
        director = host->AddComponent<EnemySpawnerScript>();
        director->spawnDelay = setup.spawnDelay;
        director->_coolDownTime = setup.coolDownTime;
        director->spawnTimer = setup.spawnTimer;
        director->waveCounter = setup.waveCounter;
        director->tutCount = setup.tutCount;
        director->enemyPrefabs = {grunt, brute};
        director->bossPrefabs = {boss};
        director->countDownText = countDown;
        director->animatedText = banner;
        director->cooldownPanel = cooldownPanel;
        director->inventoryPanel = inventoryPanel;
        director->wavePos = wavePos;
        // The director gets its own list of references in the same order as the rig's: index 0 is
        // at x = -10, index 1 at x = 10.
        for (engine::SceneObject* s : spawners) director->spawners.emplace_back(s);
        director->bossSpawner = bossSpawner;
        director->levelCompletePanel = completePanel;
        director->bossPanel = bossPanel;
        director->tutPanel = tutPanel;
        director->reminderFinishPanel = reminderPanel;
        host->SetActive(true);
        return *director;
    }

    /// Deactivates every enemy of the container, as their deaths would.
    void KillAll(const char* tag = nullptr) {
        // The enemies are only switched off here, not removed from the container, which is why
        // ActiveEnemies looks at the active flag instead of counting children. A null tag matches
        // every enemy.
        for (engine::SceneObject* child : enemies->Children()) {
            if (!tag || child->CompareTag(tag)) child->SetActive(false);
        }
    }
    int ActiveEnemies(const char* tag = nullptr) const {
        int n = 0;
        for (engine::SceneObject* child : enemies->Children()) {
            if (child->ActiveSelf() && (!tag || child->CompareTag(tag))) ++n;
        }
        return n;
    }
    /// The banners under the banners' place in the order they came.
    std::vector<engine::TextLabel*> Banners() const {
        std::vector<engine::TextLabel*> out;
        // Filtering by name leaves out anything else placed under WavePos. Hidden banners are
        // included, as the active flag is not looked at.
        for (engine::SceneObject* child : wavePos->Children()) {
            if (child->Name() == "Banner") out.push_back(child->GetComponent<engine::TextLabel>());
        }
        return out;
    }

    GameFixture& game;
    const engine::Template* grunt = nullptr;
    const engine::Template* brute = nullptr;
    const engine::Template* boss = nullptr;
    const engine::Template* banner = nullptr;
    engine::SceneObject* enemies = nullptr;
    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* cooldownPanel = nullptr;
    engine::SceneObject* inventoryPanel = nullptr;
    engine::SceneObject* bossPanel = nullptr;
    engine::SceneObject* tutPanel = nullptr;
    engine::SceneObject* reminderPanel = nullptr;
    engine::SceneObject* completePanel = nullptr;
    engine::TextLabel* countDown = nullptr;
    engine::SceneObject* wavePos = nullptr;
    std::vector<engine::SceneObject*> spawners;
    engine::SceneObject* bossSpawner = nullptr;
    EnemySpawnerScript* director = nullptr;
};

}  // namespace game::testing
