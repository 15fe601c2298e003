#pragma once

#include "engine/audio/audio_device.hpp"

namespace engine {

/// A player of one clip with its own volume, pitch and repeat flag, as a sound component
/// holds it. Play() restarts the player's own voice; PlayOneShot() overlaps freely. The
/// settings are read when something is played. The player owns its voice: moving it moves
/// the voice, destroying it stops the voice. The device must outlive the player.
class AudioPlayer {
  public:
    /// A player bound to no device: every operation does nothing.
    AudioPlayer() = default;
    explicit AudioPlayer(AudioDevice& device) : device_(&device) {}
    ~AudioPlayer();
    AudioPlayer(AudioPlayer&& other) noexcept;
    AudioPlayer& operator=(AudioPlayer&& other) noexcept;
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    ClipId clip = kNoClip;  ///< what the player plays
    float volume = 1.0f;    ///< 0..1
    float pitch = 1.0f;     ///< 1 = as recorded; 2 = an octave up and twice as fast
    bool loop = false;      ///< whether Play() repeats until Stop()

    /// Starts the clip from its beginning, cutting off what this player's Play() started.
    void Play();
    /// Plays the clip once over whatever is playing (one-shots are not stopped by Stop()).
    void PlayOneShot();
    /// Stops what Play() started.
    void Stop();
    /// Whether what Play() started is still sounding.
    bool IsPlaying() const;

  private:
    AudioDevice* device_ = nullptr;
    VoiceId voice_ = kNoVoice;
};

}  // namespace engine
