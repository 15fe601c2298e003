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
    std::string COINPICK = "CoinPick";
    std::string ASSAULTRIFLE = "ShootRifle";
    std::string BULLETHIT = "BulletHit";
    std::string JUMP = "Jump";
    std::string KHINKALI = "Khinkali";
    std::string RPGSHOOT = "RPGSHOOT";
    std::string EXPLOSION = "Explosion";
    std::string TUNTULADIE = "TuntulaDie";
    std::string PISTOL = "Pistol";
    std::string M34 = "M34";
    std::string BOSS1COOLDOWN = "BOSS1Cooldown";
    std::string BOSS1SHOOT = "Boss1Shoot";
    std::string BOSS1CRITICAL = "Boss1Critical";
    std::string BOSSEXPLODE = "BOSSEXPLODE";
    std::string BOSS2HATFLY = "BOSS2HATFLY";
    std::string LIGHTNING = "LIGHTNING";
    std::string BRULHURT = "BrulHurt";
    /// The sound effects; several entries may share a name (Play plays them all).
    std::vector<Sound> sounds;
    /// Index into Songs of the track ChooseMusic started last.
    int songIndex = 0;
    /// The music tracks.
    std::vector<Sound> Songs;

    static void Describe(engine::Describer<SoundManagerScript>& d);
    const char* TypeName() const override { return "SoundManagerScript"; }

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
