#include "ui/sound_manager_script.hpp"

#include "engine/audio/audio_device.hpp"
#include "engine/audio/clip_library.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/load_error.hpp"
#include "ui/player_settings.hpp"

namespace game {
namespace {

// A misspelt clip name is a data error like a dangling reference: say which entry it is.
void Bind(Sound& entry, engine::AudioDevice& device, engine::ClipLibrary& clips,
          const engine::SceneObject& owner) {
    // The player is made before the clip is looked at, so an entry with an empty clip name still
    // gets one, just without a clip.
    entry.source = engine::AudioPlayer(device);
    if (!entry.clip.empty()) {
        try {
            entry.source.clip = clips.Register(device, entry.clip);
        } catch (const engine::LoadError& e) {
            // The text names the object and the entry, for example "SoundManagerScript on 'Audio',
            // sound 'Jump': " followed by the library's message.
            throw engine::LoadError("SoundManagerScript on '" + owner.Name() + "', sound '" +
                                    entry.name + "': " + e.what());
        }
    }
    // Volume and pitch are copied once, at binding; changing the entry's fields later does not
    // reach the player.
    entry.source.volume = entry.volume;
    entry.source.pitch = entry.pitch;
}

}  // namespace

void SoundManagerScript::Describe(engine::Describer<SoundManagerScript>& d) {
    for (const CueField& field : kCues) d.Field(field.name, field.cue);
    d.Field("sounds", &SoundManagerScript::sounds);
    d.State("songIndex", &SoundManagerScript::songIndex);
    d.Field("Songs", &SoundManagerScript::Songs);
    d.Operation("ChooseMusic", &SoundManagerScript::ChooseMusic);
    d.Operation("Play", &SoundManagerScript::Play);
    d.Operation("PlaySong", &SoundManagerScript::PlaySong);
}

void SoundManagerScript::OnCreate() {
    // Every scene has its one sound manager: the player's volumes hold from its start.
    ApplyStoredVolumes(GetRuntime());
    auto* device = GetRuntime().Service<engine::AudioDevice>();
    auto* clips = GetRuntime().Service<engine::ClipLibrary>();
    if (device == nullptr || clips == nullptr) return;  // players stay unbound: silence
    for (Sound& s : sounds) Bind(s, *device, *clips, Object());
    for (Sound& s : Songs) {
        Bind(s, *device, *clips, Object());
        s.source.loop = s.Loop;
    }
}

void SoundManagerScript::OnStart() {
    // On the first run the menu stays quiet until a language is chosen; that choice stores
    // the key and reloads the scene.
    if (GetRuntime().Settings().HasKey("LanguageSelected")) ChooseMusic();
}

void SoundManagerScript::FrameTick() {
    engine::Runtime& runtime = GetRuntime();
    if (runtime.DebugKeys() && runtime.Input().GetKeyDown(engine::Key::Z)) ChooseMusic();
}

void SoundManagerScript::ChooseMusic() {
    // With no tracks there is no valid index for the lookup below.
    if (Songs.empty()) return;
    songIndex = GetRuntime().GetRandom().Range(0, static_cast<int>(Songs.size()));
    Songs[static_cast<std::size_t>(songIndex)].source.Play();
}

void SoundManagerScript::Play(std::string soundName) {
    for (Sound& s : sounds) {
        // The loop has no early exit, so entries sharing a name all sound. A name that matches
        // nothing is ignored without an error.
        if (s.name == soundName) s.source.PlayOneShot();
    }
}

void SoundManagerScript::PlaySong(std::string songName) {
    Play(std::move(songName));
}

}  // namespace game
