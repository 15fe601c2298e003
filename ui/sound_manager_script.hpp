#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/data/describe.hpp"
#include "ui/sound.hpp"

namespace game {

/// The scene's one sound component: plays sound effects by name for every other component
/// and a random music track when the scene starts. Callers pass one of the cue fields below
/// so that nobody spells a cue string twice. Without an audio device and a clip library
/// among the runtime's services the manager stays silent.
class SoundManagerScript : public engine::Component {
  public:
    // The cue names callers pass to Play.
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
    /// The sound effects; several entries may share a name (Play plays them all).
    std::vector<Sound> sounds;
    /// Index into Songs of the track ChooseMusic started last.
    int songIndex = 0;
    /// The music tracks.
    std::vector<Sound> Songs;

    static void Describe(engine::Describer<SoundManagerScript>& d);

    void OnCreate() override;
    void OnStart() override;
    void FrameTick() override;

    /// Starts a random track from its beginning; tracks already playing go on.
    void ChooseMusic();
    /// Plays every sound effect named `soundName` once, over whatever is playing.
    void Play(std::string soundName);
    /// The same as Play: it looks in the sound effects, not in the tracks.
    void PlaySong(std::string songName);
};

}  // namespace game
