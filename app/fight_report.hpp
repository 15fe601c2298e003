#pragma once

// --fight-report FILE: what each boss fight of a run was like, and how much each level's play
// cost the hero, for tuning the bosses and the levels. It watches the hits through the Victim
// door (game::HitObserver) and the scene after each frame; the game does not know it is there.

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/runtime.hpp"
#include "shared/hit_observer.hpp"

namespace game {
class BOSSHealth;
class PlayerHealth;
}  // namespace game

namespace app {

/// One boss fight: from the frame its boss appears to the frame its health reaches 0, or to
/// the end of the run (or of its scene) if it does not.
struct FightFigures {
    std::string boss;  ///< the boss's template name ("Boss2")
    double seconds = 0;
    bool bossDied = false;
    int heroMaxHealth = 0;
    std::map<std::string, float, std::less<>> heroDamage;  ///< by the kind of hitter
    float largestDamageInOneSecond = 0;  ///< by one kind of hitter, within any second
    std::string largestDamageSource;
    // The hero's hits on the boss, by the side the shot came from (its travel against the
    // boss's facing; a blast by where it stood), and how many the game made criticals.
    int hitsFromFront = 0;
    int criticalsFromFront = 0;
    int hitsFromBehind = 0;
    int criticalsFromBehind = 0;
    int heroDeaths = 0;
};

/// One play of a level: from its scene's start to the next scene load or the end of the run.
struct LevelFigures {
    std::string scene;  ///< "Level02"
    double seconds = 0;
    int wave = 0;  ///< the wave director's last wave, 1 to 10 (10 also once the boss is out)
    float heroDamage = 0;  ///< from every hitter, in waves and boss fight alike
    int heroDeaths = 0;
};

class FightReport : public engine::FrameHook, public game::HitObserver {
  public:
    void AfterFrame(engine::Runtime& runtime) override;
    void OnHit(const game::Victim& victim, const game::HitReport& hit) override;
    /// Every fight so far; one still going counts its seconds to the last frame.
    const std::vector<FightFigures>& Fights() const { return fights_; }
    /// Every level played so far, in order; a restart is a new play.
    const std::vector<LevelFigures>& Levels() const { return levels_; }

  private:
    struct DamageWindow {  // one kind of hitter's hits of the last second
        std::deque<std::pair<double, float>> hits;
        float sum = 0;
    };
    void Open(engine::Runtime& runtime, game::BOSSHealth& boss);
    void Close(bool bossDied);
    void FollowLevel(engine::Runtime& runtime, bool newScene);

    bool open_ = false;
    double start_ = 0;
    long long sceneLoads_ = -1;
    bool heroWasAlive_ = true;
    engine::Ref<game::BOSSHealth> boss_;
    std::map<std::string, DamageWindow, std::less<>> windows_;
    std::vector<FightFigures> fights_;
    bool levelOpen_ = false;
    double levelStart_ = 0;
    bool heroAliveInLevel_ = true;
    std::vector<LevelFigures> levels_;
};

/// The report's text: {"fights": [{"boss": "Boss2", "seconds": 41.2, ...}, ...], "levels":
/// [{"scene": "Level02", "seconds": 300.5, "wave": 10, "heroDamage": 420, "heroDeaths": 1}]}.
std::string FightReportText(const std::vector<FightFigures>& fights,
                            const std::vector<LevelFigures>& levels = {});

/// Writes the report to `file` atomically, as --record does; on failure prints
/// "tenthwave: cannot write the fight report FILE: why" and returns false.
bool WriteFightReport(const std::filesystem::path& file, const std::vector<FightFigures>& fights,
                      const std::vector<LevelFigures>& levels = {});

/// Hands a new report to the runtime (a frame hook and the hit observer).
std::unique_ptr<FightReport> AttachFightReport(engine::Runtime& runtime);

}  // namespace app
