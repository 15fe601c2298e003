#pragma once

#include <string>
#include <vector>

#include "engine/data/describe.hpp"
#include "shared/cues.hpp"
#include "ui/sound.hpp"

namespace game {

/// The scene's one sound component: plays sound effects by name for every other component
/// and a random music track when the scene starts. Callers pass one of the cue fields of
/// CuePlayer (shared/cues.hpp) so that nobody spells a cue string twice. Without an audio
/// device and a clip library among the runtime's services the manager stays silent.
class SoundManagerScript : public CuePlayer {
  public:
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
    void Play(std::string soundName) override;
    /// The same as Play: it looks in the sound effects, not in the tracks.
    void PlaySong(std::string songName);
};

}  // namespace game
