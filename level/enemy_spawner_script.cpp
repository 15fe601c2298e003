#include "level/enemy_spawner_script.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/ui/number_format.hpp"
#include "progression/language_choice.hpp"
#include "shared/layers.hpp"
#include "shared/panels.hpp"
#include "ui/shown_in_language.hpp"

namespace game {
namespace {

constexpr int kBossWave = 10;
constexpr float kLongestSpawnWindow = 2.2f;  // seconds, from wave 6 on
constexpr float kSpawnWindowGrowth = 0.5f;   // seconds added at every wave start
constexpr engine::Color kFinalRoundColor{1, 0, 0, 1};
// Seconds "The boss is coming!" stays up: while the boss walks in. Left up longer it stood
// over the whole fight.
constexpr float kBossNoticeSeconds = 5;
constexpr std::string_view kEnemiesName = "Enemies";  // the object enemies are put under

}  // namespace

void EnemySpawnerScript::Describe(engine::Describer<EnemySpawnerScript>& d) {
    d.Field("spawnDelay", &EnemySpawnerScript::spawnDelay, engine::AtLeast(engine::kShortestDelay));
    d.State("enemyIndex", &EnemySpawnerScript::enemyIndex);
    d.Field("enemyPrefabs", &EnemySpawnerScript::enemyPrefabs);
    d.Field("bossPrefabs", &EnemySpawnerScript::bossPrefabs);
    d.Field("_coolDownTime", &EnemySpawnerScript::_coolDownTime, engine::NonNegative());
    d.Field("spawnTimer", &EnemySpawnerScript::spawnTimer, engine::NonNegative());
    d.Field("countDownText", &EnemySpawnerScript::countDownText, engine::Required());
    d.Field("animatedText", &EnemySpawnerScript::animatedText, engine::Required());
    d.Field("cooldownPanel", &EnemySpawnerScript::cooldownPanel);
    d.Field("inventoryPanel", &EnemySpawnerScript::inventoryPanel);
    d.Field("waveCounter", &EnemySpawnerScript::waveCounter, engine::NonNegative());
    d.Field("wavePos", &EnemySpawnerScript::wavePos);
    d.State("shopAvaible", &EnemySpawnerScript::shopAvaible);
    d.Field("spawners", &EnemySpawnerScript::spawners);
    d.Field("bossSpawner", &EnemySpawnerScript::bossSpawner);
    d.Field("levelCompletePanel", &EnemySpawnerScript::levelCompletePanel);
    d.Field("bossPanel", &EnemySpawnerScript::bossPanel);
    d.Field("tutCount", &EnemySpawnerScript::tutCount, engine::NonNegative());
    d.Field("tutPanel", &EnemySpawnerScript::tutPanel);
    d.Field("reminderFinishPanel", &EnemySpawnerScript::reminderFinishPanel);
    d.State("Work", &EnemySpawnerScript::Work);
    d.State("loadNextWave", &EnemySpawnerScript::loadNextWave);
    d.State("coolDown", &EnemySpawnerScript::coolDown);
    d.State("coolDownTime", &EnemySpawnerScript::coolDownTime);
    d.State("harderSpawnTimer", &EnemySpawnerScript::harderSpawnTimer);
    d.State("randomSpawnerNumber", &EnemySpawnerScript::randomSpawnerNumber);
    d.State("levelComplete", &EnemySpawnerScript::levelComplete);
    d.State("bossSpawned", &EnemySpawnerScript::bossSpawned);
}

void EnemySpawnerScript::OnStart() {
    ShowTutorial();
    StartRoutine(SpawnDelay());
    Work = true;
    coolDownTime = _coolDownTime;
}

void EnemySpawnerScript::ShowTutorial() {
    engine::SettingsStore& settings = GetRuntime().Settings();
    if (settings.HasKey("tutCount")) {
        engine::Log("HasKey");
        tutCount = settings.GetInt("tutCount");
        if (tutCount <= 0) return;
        StartRoutine(tutShow());
        --tutCount;
        settings.SetInt("tutCount", tutCount);
        return;
    }
    // The very first level start of the installation: the designer's count is stored as it
    // is, so the tutorial shows on that many further starts.
    StartRoutine(tutShow());
    settings.SetInt("tutCount", tutCount);
}

engine::Routine EnemySpawnerScript::tutShow() {
    co_await engine::Wait(2);
    SetShown(tutPanel, true);
    // The whole level stands still until the panel's close button sets the scale back.
    GetRuntime().GetTime().SetTimeScale(0);
}

// Each instance starts the next one and then ends, so nothing recurses.
engine::Routine EnemySpawnerScript::SpawnDelay() {  // NOLINT(clang-diagnostic-infinite-recursion)
    co_await engine::Wait(spawnDelay);
    Spawn();
    StartRoutine(SpawnDelay());
}

void EnemySpawnerScript::Spawn() {
    if (bossSpawned) return;
    if (spawnTimer < 0) {
        coolDown = true;
        return;
    }
    // An empty list is a level without enemies of that kind: nothing to draw from.
    if (spawners.empty() || enemyPrefabs.empty()) return;
    engine::Random& random = GetRuntime().GetRandom();
    // The spawn point is drawn before the template.
    randomSpawnerNumber = random.Range(0, static_cast<int>(spawners.size()));
    enemyIndex = random.Range(0, static_cast<int>(enemyPrefabs.size()));
    const engine::Template* prefab = enemyPrefabs[static_cast<std::size_t>(enemyIndex)];
    engine::SceneObject* point = spawners[static_cast<std::size_t>(randomSpawnerNumber)].Get();
    if (prefab && point) {
        engine::SceneObject* enemy = GetScene().Spawn(*prefab, point->Position(), 0);
        if (engine::SceneObject* container = Enemies()) enemy->SetParent(container, true);
        StepAside(*enemy);
    }
    SpawnBoss();
    engine::Log("RandomedEnemy " + std::to_string(enemyIndex));
}

// Where an enemy still stands on its spawn point, the next one comes beside it, not inside it:
// the physics would throw the two apart or stack them, and a spawn point held by gunmen in
// range of the hero would grow a tower. The nearest free place a body width or two either
// way is taken (the point itself when all are held); one in a wall or a platform is not.
void EnemySpawnerScript::StepAside(engine::SceneObject& enemy) {
    constexpr float kGap = 1.05f;  // body widths between two places tried
    constexpr int kPlacesEachWay = 2;
    constexpr float kInset = 0.02f;  // world units: bodies that just touch are apart
    auto* box = enemy.GetComponent<engine::BoxCollider2D>();
    auto* body = enemy.GetComponent<engine::Body2D>();
    if (!box || !body) return;
    const engine::Vec3 scale = enemy.LossyScale();
    const engine::Vec2 size{std::fabs(box->Size().x * scale.x), std::fabs(box->Size().y * scale.y)};
    const engine::Vec2 offset{box->Offset().x * scale.x, box->Offset().y * scale.y};
    const engine::Vec2 inset{kInset, kInset};
    const engine::Vec2 half = size * 0.5f - inset;
    if (!(half.x > 0) || !(half.y > 0)) return;
    engine::LayerMask solid = engine::LayerMask::Of(enemy.Layer());
    if (int ground = LayerNamed(GetRuntime(), "Ground"); ground >= 0) {
        solid.bits |= engine::LayerMask::Of(ground).bits;
    }
    auto& physics = GetScene().System<engine::PhysicsWorld>();
    const engine::Vec3 at = enemy.Position();
    for (int i = 0; i <= 2 * kPlacesEachWay; ++i) {
        const int way = (i + 1) / 2 * (i % 2 == 1 ? 1 : -1);  // 0, 1, -1, 2, -2
        const float shift = static_cast<float>(way) * size.x * kGap;
        const engine::Vec2 center = at.XY() + offset + engine::Vec2{shift, 0};
        if (physics.OverlapBox(center - half, center + half, solid, engine::QueryTriggers::Ignore,
                               body)) {
            continue;
        }
        if (way != 0) enemy.SetPosition({at.x + shift, at.y, at.z});
        return;
    }
}

void EnemySpawnerScript::SpawnBoss() {
    if (waveCounter != kBossWave) return;
    const engine::Template* boss = bossPrefabs.empty() ? nullptr : bossPrefabs.front();
    if (boss && bossSpawner) {
        engine::SceneObject* copy = GetScene().Spawn(*boss, bossSpawner->Position(), 0);
        if (engine::SceneObject* container = Enemies()) copy->SetParent(container, true);
    }
    bossSpawned = true;
    ++waveCounter;
    SetShown(bossPanel, true);
    shopAvaible = true;
    StartRoutine(DisableBossPanel());
}

engine::Routine EnemySpawnerScript::DisableBossPanel() {
    co_await engine::Wait(kBossNoticeSeconds);
    SetShown(bossPanel, false);
}

engine::SceneObject* EnemySpawnerScript::Enemies() const {
    // Asked every frame of a cooldown: a search of the whole scene each time is what this
    // saves. It is searched for again once it is destroyed, hidden or renamed.
    const engine::SceneObject* kept = enemies.Get();
    if (!kept || !kept->ActiveInHierarchy() || kept->Name() != kEnemiesName) {
        enemies = GetScene().FindByName(kEnemiesName);
    }
    return enemies.Get();
}

bool EnemySpawnerScript::EnemyAlive() const {
    const engine::SceneObject* container = Enemies();
    if (!container) return false;
    for (const engine::SceneObject* child : container->Children()) {
        if (child->ActiveSelf()) return true;
    }
    return false;
}

void EnemySpawnerScript::FrameTick() {
    if (!Work) return;
    if (spawnTimer >= 0) spawnTimer -= DeltaTime();
    LoadNextWave();
    CoolDown();
    LevelComplete();
}

void EnemySpawnerScript::CoolDown() {
    if (coolDown) {
        if (EnemyAlive()) return;  // the wave is still being fought
        if (coolDownTime >= 0) {
            SetShown(cooldownPanel, true);
            coolDownTime -= DeltaTime();
            // A player still choosing in the inventory when the countdown runs out is not
            // thrown out of it: the break waits at 0 until he closes it.
            if (IsShown(inventoryPanel)) coolDownTime = std::max(coolDownTime, 0.0f);
            countDownText->SetText(engine::FormatGeneral(engine::RoundHalfEven(coolDownTime)));
            shopAvaible = true;
        } else if (!bossSpawned) {
            SetShown(inventoryPanel, false);
            shopAvaible = false;
            coolDown = false;
        }
        // The cooldown panel goes and the next wave comes one frame tick after the end of
        // the cooldown, not in the tick that ended it.
        return;
    }
    if (coolDownTime <= 0) {
        SetShown(cooldownPanel, false);
        loadNextWave = true;
        LoadNextWave();
    }
}

bool EnemySpawnerScript::BreakRunning() const {
    return coolDown && !bossSpawned && coolDownTime >= 0 && !EnemyAlive();
}

void EnemySpawnerScript::LoadNextWave() {
    if (!loadNextWave) return;
    engine::Log("Done");
    ++waveCounter;
    engine::Vec3 at = wavePos ? wavePos->Position() : Object().Position();
    engine::SceneObject* banner = GetScene().Spawn(*animatedText, at, 0);
    if (auto* label = banner->GetComponentInChildren<engine::TextLabel>()) {
        // Built here, so it takes the chosen language here.
        const bool english = StoredLanguage(GetRuntime()) == kEnglish;
        label->font = english ? engine::FontFace::English : engine::FontFace::Georgian;
        std::string text = (english ? "Wave " : "talRa ") + std::to_string(waveCounter);
        if (waveCounter == kBossWave) {
            text += english ? " \n  FINAL ROUND" : " \n  bolo raundi";
            label->color = kFinalRoundColor;
        }
        label->SetText(std::move(text));
    }
    // The banner rides with the view from where it appeared: left at its world point it
    // slid over the counters or off the side as the camera followed the hero.
    if (wavePos) {
        banner->SetParent(wavePos.Get(), true);
    } else if (engine::SceneObject* canvas = GetScene().FindByName("Canvas")) {
        banner->SetParent(canvas, true);
    }
    harderSpawnTimer += kSpawnWindowGrowth;
    coolDownTime = _coolDownTime;
    spawnTimer += harderSpawnTimer;
    if (spawnTimer >= kLongestSpawnWindow) spawnTimer = kLongestSpawnWindow;
    loadNextWave = false;
    coolDown = false;
}

void EnemySpawnerScript::LevelComplete() {
    if (waveCounter <= kBossWave || levelComplete || EnemyAlive()) return;
    levelComplete = true;
    StartRoutine(LevelCompletePanel());
}

engine::Routine EnemySpawnerScript::LevelCompletePanel() {
    co_await engine::Wait(5);
    SetShown(reminderFinishPanel, true);
    SetShown(bossPanel, false);
    Work = false;
}

}  // namespace game
