/*
 * Gathers figures for each boss fight and each level played, and turns them into JSON text for a
 * file. AfterFrame polls the scene to open and close records, while OnHit adds hits to whichever
 * records are open at the back of fights_ and levels_. A fight and a level run side by side, so
 * one hit on the hero can count in both. AttachFightReport has to connect the report for frames as
 * well as hits: without frames no record opens, and the hits are dropped.
 */
#include "app/fight_report.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <span>

#include "bosses/boss_health.hpp"
#include "engine/storage/atomic_file.hpp"
#include "level/enemy_spawner_script.hpp"
#include "player/player_health.hpp"
#include "shared/victim.hpp"

namespace app {
namespace {

constexpr double kWindowSeconds = 1.0;
constexpr int kLastWave = 10;

// The boss's template: the wave director's boss template whose object it is, else its name.
std::string TemplateNameOf(const engine::Scene& scene, const engine::SceneObject& boss) {
    if (const auto* director = scene.FindComponent<game::EnemySpawnerScript>()) {
        for (const engine::Template* prefab : director->bossPrefabs) {
            if (!prefab) continue;
            const engine::Json& object = prefab->Source();
            if (object.is_object() && object.value("name", std::string{}) == boss.Name())
                return prefab->Name();
        }
    }
    return boss.Name();
}

// A shot that travels the way the boss faces came from behind it; a blast (no travel) strikes
// from where it stands.
bool CameFromBehind(const engine::SceneObject& boss, const game::HitReport& hit) {
    float facing = boss.LocalScale().x;
    // Equal signs mean that shot and boss point the same way: travel 8 with facing -1 gives -8, a
    // hit from the front. Purely vertical travel has x 0 and is judged by position, like a blast.
    if (hit.travel.x != 0) return hit.travel.x * facing > 0;
    float bossX = boss.Position().x;
    return (facing > 0 && hit.from.x < bossX) || (facing < 0 && hit.from.x > bossX);
}

double Hundredths(double value) {
    return std::round(value * 100) / 100;
}

}  // namespace

void FightReport::AfterFrame(engine::Runtime& runtime) {
    engine::Scene* scene = runtime.ActiveScene();
    const bool newScene = runtime.SceneLoads() != sceneLoads_;
    // Runs before anything reads boss_, which may be gone after a scene load or once the boss's
    // object is destroyed; the fight then ends with bossDied false.
    if (open_ && (newScene || !boss_)) Close(false);
    sceneLoads_ = runtime.SceneLoads();
    FollowLevel(runtime, newScene);
    if (!scene) return;
    const double now = runtime.GetTime().ScaledTime();
    const auto* hero = scene->FindComponent<game::PlayerHealth>();
    if (!open_) {
        auto* boss = scene->FindComponent<game::BOSSHealth>();
        // A beaten boss may still be in the scene with health 0; without this test the next frame
        // would open a second fight for it.
        if (!boss || boss->health <= 0) return;
        Open(runtime, *boss);
        heroWasAlive_ = !hero || hero->isAlive;
        return;
    }
    FightFigures& fight = fights_.back();
    fight.seconds = now - start_;
    if (hero) {
        // Counts the change from alive to dead, so a hero who lies dead for many frames adds one
        // death, and one who is revived and dies again adds two.
        if (heroWasAlive_ && !hero->isAlive) ++fight.heroDeaths;
        heroWasAlive_ = hero->isAlive;
    }
    if (boss_->health <= 0) Close(true);
}

void FightReport::FollowLevel(engine::Runtime& runtime, bool newScene) {
    // Clearing the flag is all that ends a level: its record stays in levels_ with the last
    // frame's values, and a restart of the same scene gets a new one.
    if (newScene) levelOpen_ = false;
    engine::Scene* scene = runtime.ActiveScene();
    const auto* director = scene ? scene->FindComponent<game::EnemySpawnerScript>() : nullptr;
    if (!director) return;
    const double now = runtime.GetTime().ScaledTime();
    const auto* hero = scene->FindComponent<game::PlayerHealth>();
    if (!levelOpen_) {
        levels_.push_back({.scene = scene->Name()});
        levelStart_ = now;
        levelOpen_ = true;
        // A hero already dead on the level's first frame therefore counts as a death, unlike in
        // AfterFrame, which takes the hero's state as it finds it when a fight opens.
        heroAliveInLevel_ = true;
    }
    LevelFigures& level = levels_.back();
    level.seconds = now - levelStart_;
    level.wave = std::min(director->waveCounter, kLastWave);
    if (hero) {
        if (heroAliveInLevel_ && !hero->isAlive) ++level.heroDeaths;
        heroAliveInLevel_ = hero->isAlive;
    }
}

void FightReport::Open(engine::Runtime& runtime, game::BOSSHealth& boss) {
    engine::Scene& scene = *runtime.ActiveScene();
    FightFigures fight;
    fight.boss = TemplateNameOf(scene, boss.Object());
    if (const auto* hero = scene.FindComponent<game::PlayerHealth>())
        fight.heroMaxHealth = hero->maxHealth;
    fights_.push_back(std::move(fight));
    boss_ = &boss;
    start_ = runtime.GetTime().ScaledTime();
    // Hits from the last second of an earlier fight must not add to this fight's largest damage.
    windows_.clear();
    open_ = true;
}

void FightReport::Close(bool bossDied) {
    fights_.back().bossDied = bossDied;
    boss_ = nullptr;
    open_ = false;
}

void FightReport::OnHit(const game::Victim& victim, const game::HitReport& hit) {
    // Stands before the open_ test so that damage taken in the waves, with no fight open, still
    // counts for the level.
    if (levelOpen_ && victim.Object().CompareTag("Player")) levels_.back().heroDamage += hit.amount;
    if (!open_) return;
    FightFigures& fight = fights_.back();
    if (&victim == boss_.Get()) {
        bool behind = CameFromBehind(victim.Object(), hit);
        (behind ? fight.hitsFromBehind : fight.hitsFromFront) += 1;
        if (hit.critical) (behind ? fight.criticalsFromBehind : fight.criticalsFromFront) += 1;
        return;
    }
    if (!victim.Object().CompareTag("Player")) return;
    std::string source = hit.source.empty() ? "other" : std::string(hit.source);
    fight.heroDamage[source] += hit.amount;
    const double now = victim.GetRuntime().GetTime().ScaledTime();
    DamageWindow& window = windows_[source];
    window.hits.emplace_back(now, hit.amount);
    window.sum += hit.amount;
    // The hit just added is 0 seconds old, so the loop stops there at the latest and front() stays
    // valid. With hits of 20 at 3.0, 30 at 3.5 and 10 at 4.2, the sum goes 20, 50, 40 and the
    // largest stays 50.
    while (now - window.hits.front().first >= kWindowSeconds) {
        window.sum -= window.hits.front().second;
        window.hits.pop_front();
    }
    if (window.sum > fight.largestDamageInOneSecond) {
        fight.largestDamageInOneSecond = window.sum;
        fight.largestDamageSource = source;
    }
}

std::string FightReportText(const std::vector<FightFigures>& fights,
                            const std::vector<LevelFigures>& levels) {
    std::vector<nlohmann::ordered_json> list;
    for (const FightFigures& f : fights) {
        nlohmann::ordered_json one;
        one["boss"] = f.boss;
        one["seconds"] = Hundredths(f.seconds);
        one["bossDied"] = f.bossDied;
        one["heroMaxHealth"] = f.heroMaxHealth;
        // Set to an empty object first, so that a fight without damage prints {} and not null.
        one["heroDamage"] = nlohmann::ordered_json::object();
        for (const auto& [source, amount] : f.heroDamage) one["heroDamage"][source] = amount;
        one["largestDamageInOneSecond"] = f.largestDamageInOneSecond;
        if (!f.largestDamageSource.empty()) one["largestDamageSource"] = f.largestDamageSource;
        one["hitsFromFront"] = f.hitsFromFront;
        one["criticalsFromFront"] = f.criticalsFromFront;
        one["hitsFromBehind"] = f.hitsFromBehind;
        one["criticalsFromBehind"] = f.criticalsFromBehind;
        one["heroDeaths"] = f.heroDeaths;
        list.push_back(std::move(one));
    }
    std::string text = "{\"fights\": [";
    for (std::size_t i = 0; i < list.size(); ++i) text += (i ? ",\n  " : "\n  ") + list[i].dump();
    text += list.empty() ? "]" : "\n]";
    if (levels.empty()) return text + "}\n";
    text += ",\n\"levels\": [";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelFigures& l = levels[i];
        nlohmann::ordered_json one;
        one["scene"] = l.scene;
        one["seconds"] = Hundredths(l.seconds);
        one["wave"] = l.wave;
        one["heroDamage"] = l.heroDamage;
        one["heroDeaths"] = l.heroDeaths;
        text += (i ? ",\n  " : "\n  ") + one.dump();
    }
    return text + "\n]}\n";
}

bool WriteFightReport(const std::filesystem::path& file, const std::vector<FightFigures>& fights,
                      const std::vector<LevelFigures>& levels) {
    const std::string text = FightReportText(fights, levels);
    std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                        text.size());
    std::string error;
    if (engine::WriteFileAtomically(file, bytes, engine::KeepBackup::No, &error)) return true;
    std::fprintf(stderr, "tenthwave: cannot write the fight report %s: %s\n", file.c_str(),
                 error.c_str());
    return false;
}

std::unique_ptr<FightReport> AttachFightReport(engine::Runtime& runtime) {
    auto report = std::make_unique<FightReport>();
    // The runtime gets plain pointers and the caller gets the ownership, so the caller must keep
    // the result alive while frames run.
    runtime.AddFrameHook(report.get());
    runtime.Provide<game::HitObserver>(report.get());
    return report;
}

}  // namespace app
