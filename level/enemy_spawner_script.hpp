#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "engine/routine/routine.hpp"
#include "engine/ui/text_label.hpp"

namespace game {

/// The wave director of a level: shows the tutorial on the first level starts, spawns
/// regular enemies under "Enemies" while a wave's spawn window is open, holds the
/// between-wave cooldown back until every enemy is gone, starts the next wave with a banner
/// under `wavePos` (so it moves with the camera that carries it; under "Canvas" without
/// one), brings the boss in wave 10 and announces the end of the level.
///
/// A wave is over for the director when every direct child of "Enemies" is inactive; dead
/// enemies deactivate themselves.
class EnemySpawnerScript : public engine::Component {
  public:
    float spawnDelay = 1;  ///< seconds between two spawn clock ticks
    int enemyIndex = 0;    ///< index into enemyPrefabs of the last spawn
    std::vector<const engine::Template*> enemyPrefabs;  ///< regular enemies, one drawn per spawn
    std::vector<const engine::Template*> bossPrefabs;   ///< only the first is ever spawned
    float _coolDownTime = 10;  ///< length of every between-wave cooldown, seconds
    /// Seconds left of the current wave's spawn window; counts down while it is 0 or more.
    float spawnTimer = 5;
    engine::Ref<engine::TextLabel> countDownText;    ///< rounded cooldown seconds
    const engine::Template* animatedText = nullptr;  ///< wave banner (world-space TextLabel)
    engine::Ref<engine::SceneObject> cooldownPanel;  ///< shown while the cooldown runs
    /// The break does not end while it is open; forced shut when a cooldown ends.
    engine::Ref<engine::SceneObject> inventoryPanel;
    int waveCounter = 1;                       ///< current wave 1..10; 11 once the boss is out
    engine::Ref<engine::SceneObject> wavePos;  ///< where wave banners appear
    bool shopAvaible = false;  ///< the house may offer the inventory (read by the house)
    std::vector<engine::Ref<engine::SceneObject>> spawners;  ///< regular spawn points
    engine::Ref<engine::SceneObject> bossSpawner;            ///< the boss's spawn point
    engine::Ref<engine::SceneObject> levelCompletePanel;     ///< shown by the house, never here
    engine::Ref<engine::SceneObject> bossPanel;              ///< boss announcement, 5 s
    /// Tutorial showings left: the designer's number on the very first level start, the
    /// stored "tutCount" afterwards.
    int tutCount = 0;
    engine::Ref<engine::SceneObject> tutPanel;  ///< shown 2 s after the start; stops time
    engine::Ref<engine::SceneObject> reminderFinishPanel;  ///< shown 5 s after the level is won
    /// The frame-tick logic runs only while set; cleared once the level is won.
    bool Work = false;

    static void Describe(engine::Describer<EnemySpawnerScript>& d);

    void OnStart() override;
    void FrameTick() override;

    /// Shows the tutorial while the stored count allows and counts the showing down.
    void ShowTutorial();
    /// One spawn clock tick: an enemy while the window is open, else the wave is over.
    void Spawn();
    /// In wave 10, right after its one regular enemy: the boss, and nothing after it.
    void SpawnBoss();
    /// Whether some direct child of "Enemies" is active.
    bool EnemyAlive() const;
    /// Starts the next wave with its banner when one was asked for.
    void LoadNextWave();
    /// The between-wave phase, held back while an enemy lives.
    void CoolDown();
    /// Whether the break between two waves counts down now (every enemy of the wave gone,
    /// the next wave not yet begun).
    bool BreakRunning() const;
    /// Once the boss and every enemy are gone: the reminder 5 s later.
    void LevelComplete();

  private:
    /// The active "Enemies" container: the one found before while it still is, else found
    /// again (null when there is none).
    engine::SceneObject* Enemies() const;
    /// Moves a new enemy beside one that already stands where it came.
    void StepAside(engine::SceneObject& enemy);
    engine::Routine tutShow();
    /// The spawn clock: runs for as long as the director's object does, through every phase.
    engine::Routine SpawnDelay();
    engine::Routine LevelCompletePanel();
    engine::Routine DisableBossPanel();

    bool loadNextWave = false;
    bool coolDown = false;
    float coolDownTime = 0;
    float harderSpawnTimer = 0;
    int randomSpawnerNumber = 0;
    bool levelComplete = false;
    bool bossSpawned = false;
    mutable engine::Ref<engine::SceneObject> enemies;  // found by name when it first matters
};

}  // namespace game
