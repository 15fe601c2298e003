#pragma once

// Sound cues go through the scene's sound manager (ui/SoundManagerScript), which a component
// takes once (on creation or activation) and which a scene may lack; then the cue is silent:
//
//     soundManager = GetScene().FindComponent<CuePlayer>();
//     ...
//     PlayCue(soundManager, &CuePlayer::JUMP);
//
// The cue fields live here, below every folder that plays one, so that nobody needs the
// folder the manager lives in; the manager's data sets them.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace game {

/// What plays the game's sound cues: one field per cue, holding the name of the sound
/// effect it plays, and Play. The scene's SoundManagerScript is the one there is.
class CuePlayer : public engine::Component {
  public:
    std::string COINPICK = "CoinPick";            ///< a coin is collected
    std::string ASSAULTRIFLE = "ShootRifle";      ///< rifle and shotgun shots
    std::string BULLETHIT = "BulletHit";          ///< a bullet hits something
    std::string JUMP = "Jump";                    ///< the hero jumps
    std::string KHINKALI = "Khinkali";            ///< khinkali or a mushroom is collected
    std::string RPGSHOOT = "RPGSHOOT";            ///< a rocket is fired
    std::string EXPLOSION = "Explosion";          ///< an explosion
    std::string TUNTULADIE = "TuntulaDie";        ///< a jumper dies
    std::string PISTOL = "Pistol";                ///< pistol shots
    std::string M34 = "M34";                      ///< a grenade round is fired
    std::string BOSS1COOLDOWN = "BOSS1Cooldown";  ///< the first boss rests
    std::string BOSS1SHOOT = "Boss1Shoot";        ///< the first boss shoots
    std::string BOSS1CRITICAL = "Boss1Critical";  ///< a boss is hit from behind
    std::string BOSSEXPLODE = "BOSSEXPLODE";      ///< a boss dies
    std::string BOSS2HATFLY = "BOSS2HATFLY";      ///< the second boss throws its hat
    std::string LIGHTNING = "LIGHTNING";          ///< the third boss calls lightning
    std::string BRULHURT = "BrulHurt";            ///< a jumper hurts the hero

    /// Plays every sound effect named `soundName` once, over whatever is playing.
    virtual void Play(std::string soundName) = 0;
};

/// A cue field of CuePlayer, e.g. &CuePlayer::JUMP.
using Cue = std::string CuePlayer::*;

/// Every cue, by the name data gives its field: the one list that the sound manager's field
/// table and the checks of the shipped sounds go through.
struct CueField {
    const char* name;
    Cue cue;
};
inline constexpr CueField kCues[] = {
    {"COINPICK", &CuePlayer::COINPICK},
    {"ASSAULTRIFLE", &CuePlayer::ASSAULTRIFLE},
    {"BULLETHIT", &CuePlayer::BULLETHIT},
    {"JUMP", &CuePlayer::JUMP},
    {"KHINKALI", &CuePlayer::KHINKALI},
    {"RPGSHOOT", &CuePlayer::RPGSHOOT},
    {"EXPLOSION", &CuePlayer::EXPLOSION},
    {"TUNTULADIE", &CuePlayer::TUNTULADIE},
    {"PISTOL", &CuePlayer::PISTOL},
    {"M34", &CuePlayer::M34},
    {"BOSS1COOLDOWN", &CuePlayer::BOSS1COOLDOWN},
    {"BOSS1SHOOT", &CuePlayer::BOSS1SHOOT},
    {"BOSS1CRITICAL", &CuePlayer::BOSS1CRITICAL},
    {"BOSSEXPLODE", &CuePlayer::BOSSEXPLODE},
    {"BOSS2HATFLY", &CuePlayer::BOSS2HATFLY},
    {"LIGHTNING", &CuePlayer::LIGHTNING},
    {"BRULHURT", &CuePlayer::BRULHURT},
};

inline void PlayCue(CuePlayer* manager, Cue cue) {
    if (manager) manager->Play(manager->*cue);
}

inline void PlayCue(const engine::Ref<CuePlayer>& manager, Cue cue) {
    PlayCue(manager.Get(), cue);
}

}  // namespace game
