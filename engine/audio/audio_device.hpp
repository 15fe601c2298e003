#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/audio/clip_source.hpp"
#include "engine/audio/pcm_clip.hpp"

namespace engine {

/// A clip registered with a device; kNoClip plays nothing.
enum class ClipId : std::uint32_t {};
inline constexpr ClipId kNoClip{0};

/// A device voice: one clip at a time, restartable, stoppable. kNoVoice is no voice.
enum class VoiceId : std::uint32_t {};
inline constexpr VoiceId kNoVoice{0};

/// Which volume control a clip answers to.
enum class AudioBus {
    Effects,  ///< sound effects
    Music,    ///< music tracks
};

/// What the game plays sound through. An SDL_mixer device plays it; a recording device (for
/// --headless and tests) only writes down what was asked. Called from the main thread only.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    /// Makes `clip` playable under `name`; a name registered before keeps its first clip and
    /// id. The device keeps the clip alive for as long as it exists, and asks for its samples
    /// only when it needs them (a device that plays nothing never does).
    virtual ClipId RegisterClip(std::string_view name, std::shared_ptr<ClipSource> clip,
                                AudioBus bus) = 0;
    /// The same for samples already made.
    ClipId RegisterClip(std::string_view name, std::shared_ptr<const PcmClip> clip, AudioBus bus) {
        return RegisterClip(name, std::make_shared<ClipSource>(std::move(clip)), bus);
    }

    /// Called once a frame, before the frame: starts voices that waited for their clip's
    /// samples (see PlayVoice).
    virtual void Update() {}

    /// Plays `clip` once beside everything already playing (nothing is cut off).
    /// `volume` 0..1; `pitch` 1 = as recorded, 2 = an octave up and twice as fast.
    virtual void PlayOneShot(ClipId clip, float volume, float pitch) = 0;

    /// Starts `clip` from its beginning on `voice`, cutting off what that voice played; with
    /// kNoVoice or a voice that was stopped, a new voice is used. Returns the voice that plays
    /// (kNoVoice if none could be had). `loop` repeats the clip until stopped. A clip whose
    /// samples are still being made on a worker may start at a later Update() instead of
    /// holding up the frame; its voice counts as sounding meanwhile.
    virtual VoiceId PlayVoice(VoiceId voice, ClipId clip, float volume, float pitch, bool loop) = 0;
    /// Silences `voice` and gives it back; unknown voices are ignored.
    virtual void StopVoice(VoiceId voice) = 0;
    /// Whether `voice` is still sounding (a paused voice counts as sounding).
    virtual bool IsVoicePlaying(VoiceId voice) const = 0;

    /// Volume of one bus, 0..1; applies at once to what is playing.
    virtual void SetBusVolume(AudioBus bus, float volume) = 0;
    virtual float BusVolume(AudioBus bus) const = 0;
    /// Silences everything while on, keeping the bus volumes.
    virtual void SetMuted(bool muted) = 0;
    virtual bool Muted() const = 0;

    /// Holds every sound where it is (the window lost focus); one-shots asked for meanwhile
    /// are dropped.
    virtual void PauseAll() = 0;
    /// Continues what PauseAll held.
    virtual void ResumeAll() = 0;
    virtual bool Paused() const = 0;
};

}  // namespace engine
