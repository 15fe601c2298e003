#pragma once

#include <string>

#include "engine/audio/audio_player.hpp"
#include "engine/data/describe.hpp"

namespace game {

/// One named sound effect or music track of the sound manager (an entry of its lists).
class Sound {
  public:
    std::string name;            ///< what Play looks for
    std::string clip;            ///< clip name in the clip library (assets/sounds or assets/music)
    float volume = 1;            ///< 0..1
    float pitch = 1;             ///< 1 = as recorded
    bool Loop = false;           ///< repeat until stopped; music tracks only
    engine::AudioPlayer source;  ///< made when the manager is created; not data

    static void Describe(engine::Describer<Sound>& d);
};

}  // namespace game
