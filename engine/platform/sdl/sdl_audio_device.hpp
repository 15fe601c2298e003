#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_device.hpp"

struct Mix_Chunk;

namespace engine {

/// Plays through SDL_mixer. One-shots take any free mixing channel (more are allocated when
/// all are busy); each voice, music tracks included, holds a reserved channel of its own, so
/// several tracks can sound at once and a voice restarts without touching the others. Clips
/// are converted to the device's rate and channel count once per clip and pitch (SDL_mixer
/// has no pitch control, so pitch is a resampled copy). Only one may be open at a time.
/// Music tracks are synthesized on a worker from the moment they are registered (the scene's
/// load), sound effects on their first play; a track played before its worker is done starts
/// at the first Update() after, so the frame never waits for it.
class SdlAudioDevice final : public AudioDevice {
  public:
    /// Opens the default output at 44100 Hz stereo; nullptr (with `error` set) on failure.
    static std::unique_ptr<SdlAudioDevice> Open(std::string* error = nullptr);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    using AudioDevice::RegisterClip;
    ClipId RegisterClip(std::string_view name, std::shared_ptr<ClipSource> clip,
                        AudioBus bus) override;
    void Update() override;
    void PlayOneShot(ClipId clip, float volume, float pitch) override;
    VoiceId PlayVoice(VoiceId voice, ClipId clip, float volume, float pitch, bool loop) override;
    void StopVoice(VoiceId voice) override;
    bool IsVoicePlaying(VoiceId voice) const override;
    void SetBusVolume(AudioBus bus, float volume) override;
    float BusVolume(AudioBus bus) const override;
    void SetMuted(bool muted) override;
    bool Muted() const override { return muted_; }
    void PauseAll() override;
    void ResumeAll() override;
    bool Paused() const override { return paused_; }

    /// Mixing channels allocated now (one-shot and voice channels together).
    int ChannelCount() const { return static_cast<int>(channels_.size()); }
    /// Channels sounding now.
    int PlayingChannelCount() const;
    /// Output rate (Hz) and channel count the device opened with.
    int OutputRate() const { return rate_; }
    int OutputChannels() const { return outputChannels_; }
    /// Converted copies held (one per clip and pitch played).
    std::size_t ConvertedChunkCount() const { return chunks_.size(); }

  private:
    struct Clip {
        std::string name;
        std::shared_ptr<ClipSource> source;
        AudioBus bus = AudioBus::Effects;
    };
    // A clip at one pitch in the output format; SDL_mixer reads `frames` in place.
    struct Chunk {
        std::vector<std::int16_t> frames;
        Mix_Chunk* chunk = nullptr;
    };
    // A voice asked for while its clip was being synthesized on the worker.
    struct WaitingStart {
        ClipId clip = kNoClip;
        float pitch = 1.0f;
        bool loop = false;
    };
    struct Channel {
        AudioBus bus = AudioBus::Effects;
        float volume = 1.0f;  // as asked by the caller, before bus volume and mute
    };

    SdlAudioDevice(int rate, int outputChannels);
    const Clip* Find(ClipId clip) const;
    Mix_Chunk* ChunkFor(ClipId clip, float pitch);
    void EvictIdleChunks();
    int FreeOneShotChannel();
    int TakeVoiceChannel();
    void ApplyVolume(int channel);
    void StartOn(int channel, Mix_Chunk* chunk, bool loop);

    int rate_;
    int outputChannels_;
    std::vector<Clip> clips_;  // index = id - 1
    std::map<std::pair<std::uint32_t, int>, std::unique_ptr<Chunk>> chunks_;
    std::vector<Channel> channels_;
    int reserved_ = 0;  // channels [0, reserved_) belong to voices
    std::vector<int> freeVoiceChannels_;
    std::map<std::uint32_t, int> voiceChannels_;     // voice id -> channel
    std::map<std::uint32_t, WaitingStart> waiting_;  // voice id -> start put off
    std::uint32_t nextVoice_ = 1;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    bool muted_ = false;
    bool paused_ = false;
    bool warnedFull_ = false;
};

/// The device the game plays through: a silent RecordingAudioDevice when `headless`, else an
/// SdlAudioDevice, or, when no audio output opens, a RecordingAudioDevice after one log line.
std::unique_ptr<AudioDevice> OpenAudioDevice(bool headless);

}  // namespace engine
