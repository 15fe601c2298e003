/*
 * Stands in for a sound output by bookkeeping alone. Play and stop requests that name a known clip
 * or voice become AudioCall entries through Record(), while a map of voices holds the playback
 * time each has left. That time moves only in AdvanceSeconds(), so results depend on the calls
 * made and not on a clock.
 */
#include "engine/platform/headless/recording_audio_device.hpp"

#include <algorithm>

#include "engine/audio/resampler.hpp"
#include "engine/audio/volume.hpp"

namespace engine {

ClipId RecordingAudioDevice::RegisterClip(std::string_view name, std::shared_ptr<ClipSource> clip,
                                          AudioBus bus) {
    // A name registered twice keeps its first clip and bus. Ids are the position plus one, which
    // leaves 0 to mean no clip.
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].name == name) return ClipId(static_cast<std::uint32_t>(i + 1));
    }
    clips_.push_back({std::string(name), std::move(clip), bus});
    return ClipId(static_cast<std::uint32_t>(clips_.size()));
}

const RecordingAudioDevice::Clip* RecordingAudioDevice::Find(ClipId clip) const {
    const auto index = static_cast<std::size_t>(clip);
    return index >= 1 && index <= clips_.size() ? &clips_[index - 1] : nullptr;
}

std::string_view RecordingAudioDevice::ClipName(ClipId clip) const {
    const Clip* found = Find(clip);
    return found != nullptr ? std::string_view(found->name) : std::string_view();
}

void RecordingAudioDevice::PlayOneShot(ClipId clip, float volume, float pitch) {
    const Clip* found = Find(clip);
    if (found == nullptr) return;
    AudioCall call;
    call.kind = AudioCall::Kind::OneShot;
    call.clip = found->name;
    call.volume = volume;
    call.pitch = pitch;
    Record(std::move(call));
}

VoiceId RecordingAudioDevice::PlayVoice(VoiceId voice, ClipId clip, float volume, float pitch,
                                        bool loop) {
    const Clip* found = Find(clip);
    if (found == nullptr) return voice;
    auto it = voices_.find(static_cast<std::uint32_t>(voice));
    // Must be read before the voice's state is overwritten below, or each reuse would look like a
    // restart.
    const bool restarted = it != voices_.end() && IsVoicePlaying(voice);
    if (it == voices_.end()) {
        // An id that is not in the map, such as one already stopped, is replaced by a fresh number
        // rather than revived.
        voice = VoiceId(nextVoice_++);
        it = voices_.emplace(static_cast<std::uint32_t>(voice), Voice{}).first;
    }
    const double step = ClampPitch(pitch);
    // A higher pitch shortens the clip: 3 seconds at a clamped pitch of 1.5 leave 2 seconds. The
    // recorded call keeps the pitch as it was asked.
    it->second.secondsLeft = found->source ? found->source->Seconds() / step : 0.0;
    it->second.loop = loop;
    AudioCall call;
    call.kind = AudioCall::Kind::Voice;
    call.clip = found->name;
    call.volume = volume;
    call.pitch = pitch;
    call.loop = loop;
    call.voice = voice;
    call.restarted = restarted;
    Record(std::move(call));
    return voice;
}

void RecordingAudioDevice::StopVoice(VoiceId voice) {
    if (voices_.erase(static_cast<std::uint32_t>(voice)) == 0) return;
    AudioCall call;
    call.kind = AudioCall::Kind::Stop;
    call.voice = voice;
    Record(std::move(call));
}

void RecordingAudioDevice::Record(AudioCall call) {
    // Dropping the older half at twice the bound keeps each request's cost constant.
    if (callsKept_ != kEveryCall && calls_.size() >= 2 * callsKept_) {
        // One place is left for the call added below. With 256 kept, the record grows to 512, is
        // cut to its newest 255 and ends at 256.
        calls_.erase(calls_.begin(), calls_.end() - static_cast<std::ptrdiff_t>(callsKept_ - 1));
    }
    calls_.push_back(std::move(call));
}

bool RecordingAudioDevice::IsVoicePlaying(VoiceId voice) const {
    const auto it = voices_.find(static_cast<std::uint32_t>(voice));
    return it != voices_.end() && (it->second.loop || it->second.secondsLeft > 0.0);
}

void RecordingAudioDevice::AdvanceSeconds(double seconds) {
    if (paused_) return;
    // Looping voices are counted down too, which has no effect because IsVoicePlaying() tests the
    // loop flag first.
    for (auto& [id, voice] : voices_)
        voice.secondsLeft = std::max(0.0, voice.secondsLeft - seconds);
}

void RecordingAudioDevice::SetBusVolume(AudioBus bus, float volume) {
    (bus == AudioBus::Music ? musicVolume_ : effectsVolume_) = ClampVolume(volume);
}

float RecordingAudioDevice::BusVolume(AudioBus bus) const {
    return bus == AudioBus::Music ? musicVolume_ : effectsVolume_;
}

int RecordingAudioDevice::PlayCount(std::string_view name) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const AudioCall& c) {
        // Stop entries carry an empty clip name, so without the kind test they would be counted
        // for an empty name.
        return c.kind != AudioCall::Kind::Stop && c.clip == name;
    }));
}

}  // namespace engine
