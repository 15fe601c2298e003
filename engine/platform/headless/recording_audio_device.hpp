#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_device.hpp"

namespace engine {

/// One request made of a RecordingAudioDevice.
struct AudioCall {
    enum class Kind {
        OneShot,  ///< PlayOneShot
        Voice,    ///< PlayVoice
        Stop,     ///< StopVoice of a known voice
    };
    Kind kind = Kind::OneShot;
    std::string clip;          ///< the clip's registered name ("" for Stop)
    float volume = 1.0f;       ///< as asked, 0..1
    float pitch = 1.0f;        ///< as asked
    bool loop = false;         ///< Voice only
    VoiceId voice = kNoVoice;  ///< Voice and Stop: the voice used
    bool restarted = false;    ///< Voice only: the voice was still sounding and began again
};

/// A silent device that writes down every request, for --headless runs, for machines where
/// no audio device opens, and for tests that check what was played. Nothing advances by
/// itself: a non-looping voice sounds until AdvanceSeconds() has passed its length. It needs
/// only the clips' lengths, so it never has their samples made.
class RecordingAudioDevice final : public AudioDevice {
  public:
    /// Tests keep every request; a long headless run keeps only the newest `callsKept`, so
    /// hours of play do not pile up a record nobody reads.
    static constexpr std::size_t kEveryCall = static_cast<std::size_t>(-1);
    explicit RecordingAudioDevice(std::size_t callsKept = kEveryCall) : callsKept_(callsKept) {}

    using AudioDevice::RegisterClip;
    ClipId RegisterClip(std::string_view name, std::shared_ptr<ClipSource> clip,
                        AudioBus bus) override;
    void PlayOneShot(ClipId clip, float volume, float pitch) override;
    VoiceId PlayVoice(VoiceId voice, ClipId clip, float volume, float pitch, bool loop) override;
    void StopVoice(VoiceId voice) override;
    bool IsVoicePlaying(VoiceId voice) const override;
    void SetBusVolume(AudioBus bus, float volume) override;
    float BusVolume(AudioBus bus) const override;
    void SetMuted(bool muted) override { muted_ = muted; }
    bool Muted() const override { return muted_; }
    void PauseAll() override { paused_ = true; }
    void ResumeAll() override { paused_ = false; }
    bool Paused() const override { return paused_; }

    /// The requests kept (every one so far unless `callsKept` was given), oldest first.
    const std::vector<AudioCall>& Calls() const { return calls_; }
    /// Forgets the recorded requests (voices keep their state).
    void ClearCalls() { calls_.clear(); }
    /// How many one-shots and voice starts of the clip `name` are among the kept requests.
    int PlayCount(std::string_view name) const;
    /// Lets `seconds` of playback pass (unpaused): non-looping voices that reach their end
    /// stop sounding.
    void AdvanceSeconds(double seconds);
    /// The registered name of `clip` ("" if unknown).
    std::string_view ClipName(ClipId clip) const;

  private:
    struct Clip {
        std::string name;
        std::shared_ptr<ClipSource> source;
        AudioBus bus = AudioBus::Effects;
    };
    struct Voice {
        double secondsLeft = 0.0;  // playback time left; ignored while looping
        bool loop = false;
    };

    const Clip* Find(ClipId clip) const;
    void Record(AudioCall call);

    std::vector<Clip> clips_;  // index = id - 1
    std::map<std::uint32_t, Voice> voices_;
    std::vector<AudioCall> calls_;
    std::size_t callsKept_;
    std::uint32_t nextVoice_ = 1;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    bool muted_ = false;
    bool paused_ = false;
};

}  // namespace engine
