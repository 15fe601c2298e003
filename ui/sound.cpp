/*
 * Exposes an entry's data fields under fixed names and leaves out its player.
 */
#include "ui/sound.hpp"

namespace game {

void Sound::Describe(engine::Describer<Sound>& d) {
    d.Field("name", &Sound::name);
    d.Field("clip", &Sound::clip);
    d.Field("volume", &Sound::volume);
    d.Field("pitch", &Sound::pitch);
    d.Field("Loop", &Sound::Loop);
}

}  // namespace game
