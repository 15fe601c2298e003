/*
 * Plays clips through SDL_mixer, which cannot change pitch, so ChunkFor() resamples each clip once
 * per pitch and caches the result. Mixer channels below reserved_ belong to voices, handed out
 * from a free list and held until StopVoice(); those above serve one-shots, picked by whichever is
 * idle. channels_ runs parallel to the mixer's channels and stores the bus and volume that
 * ApplyVolume() combines. A voice whose clip is still being made is parked in waiting_, and
 * Update() has to be called regularly to start it.
 */
#include "engine/platform/sdl/sdl_audio_device.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/resampler.hpp"
#include "engine/audio/volume.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/headless/recording_audio_device.hpp"

namespace engine {
namespace {

// The mixer starts with 48 channels, 0 to 15 for voices and 16 to 47 for one-shots. Either pool
// grows by its own step as long as the total stays within kMaxChannels.
constexpr int kFirstOneShotChannels = 32;
constexpr int kFirstVoiceChannels = 16;
constexpr int kOneShotGrowth = 16;
constexpr int kVoiceGrowth = 8;
constexpr int kMaxChannels = 256;
// Beyond this many converted copies, copies not sounding now are dropped (each pitch a
// scene asks for costs one copy; a scene uses a few dozen).
constexpr std::size_t kMaxChunks = 256;

// Rounds the clamped pitch to thousandths so that nearly equal pitches share one converted copy:
// 1.2504 gives 1250, as 1.25 does.
int PitchKey(float pitch) {
    return static_cast<int>(std::lround(ClampPitch(pitch) * 1000.0));
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string* error) {
    auto fail = [error](std::string_view what) -> std::unique_ptr<SdlAudioDevice> {
        if (error != nullptr) *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("SDL audio init failed");
    if (Mix_OpenAudio(kClipSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail("Mix_OpenAudio failed");
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    // The output may have opened with another rate or channel count than was asked for, so the
    // real values are read back for the conversion. The format has to match because ChunkFor()
    // writes 16-bit samples.
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS || rate <= 0 ||
        channels <= 0) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail("the audio output has no 16-bit format");
    }
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(rate, channels));
}

SdlAudioDevice::SdlAudioDevice(int rate, int outputChannels)
    : rate_(rate), outputChannels_(outputChannels) {
    const int total = Mix_AllocateChannels(kFirstVoiceChannels + kFirstOneShotChannels);
    channels_.resize(static_cast<std::size_t>(std::max(total, 0)));
    reserved_ = Mix_ReserveChannels(std::min(kFirstVoiceChannels, total));
    // Pushed from high to low, so that taking from the back hands out channel 0 first.
    for (int c = reserved_ - 1; c >= 0; --c) freeVoiceChannels_.push_back(c);
}

// Order matters: playback stops before any samples go away, and the chunks are freed while the
// mixer is still open. Mix_FreeChunk releases only the mixer's header here; the sample buffers go
// with chunks_.clear().
SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    for (auto& [key, chunk] : chunks_) Mix_FreeChunk(chunk->chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

ClipId SdlAudioDevice::RegisterClip(std::string_view name, std::shared_ptr<ClipSource> clip,
                                    AudioBus bus) {
    // The first registration of a name wins. Clips are only ever appended, so an id, which is the
    // index plus one, stays valid for the life of the device.
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].name == name) return ClipId(static_cast<std::uint32_t>(i + 1));
    }
    // A track takes tens of milliseconds to synthesize and is played as the scene starts:
    // begin now, beside the rest of the load. Effects are short enough to make on first play.
    if (clip && bus == AudioBus::Music) clip->Prepare();
    clips_.push_back({std::string(name), std::move(clip), bus});
    return ClipId(static_cast<std::uint32_t>(clips_.size()));
}

const SdlAudioDevice::Clip* SdlAudioDevice::Find(ClipId clip) const {
    const auto index = static_cast<std::size_t>(clip);
    if (index < 1 || index > clips_.size()) return nullptr;
    const Clip& found = clips_[index - 1];
    // A clip with no source or no samples counts as unknown, so the play calls ignore it and
    // Mix_Chunk never gets an empty buffer from it.
    return found.source && found.source->SampleCount() > 0 ? &found : nullptr;
}

Mix_Chunk* SdlAudioDevice::ChunkFor(ClipId clip, float pitch) {
    const Clip* found = Find(clip);
    if (found == nullptr) return nullptr;
    const std::pair key(static_cast<std::uint32_t>(clip), PitchKey(pitch));
    if (const auto it = chunks_.find(key); it != chunks_.end()) return it->second->chunk;
    // Eviction comes before the new copy is added, so the new one cannot be dropped as idle. If
    // every copy is sounding, the cache grows past the limit.
    if (chunks_.size() >= kMaxChunks) EvictIdleChunks();

    const PcmClip& pcm = found->source->Samples();
    // Pitch and the difference in sample rates become one step. A 44100 Hz clip at key 1000 on a
    // 48000 Hz output gives 0.91875. The rounded key is used, not the raw pitch, so the cached
    // copy is the same whichever pitch asked for it first.
    const double step = key.second / 1000.0 * pcm.sampleRate / rate_;
    const std::vector<std::int16_t> mono = Resample(pcm.samples, step);
    auto chunk = std::make_unique<Chunk>();
    chunk->frames.resize(mono.size() * static_cast<std::size_t>(outputChannels_));
    for (std::size_t i = 0; i < mono.size(); ++i) {
        // Repeats each mono sample for every output channel: with two channels, a, b becomes a, a,
        // b, b.
        std::fill_n(chunk->frames.begin() + static_cast<std::ptrdiff_t>(i) * outputChannels_,
                    outputChannels_, mono[i]);
    }
    // The mixer borrows this buffer rather than copying it, so the frames must live, unresized, as
    // long as the chunk does. The length is in bytes, two per sample.
    chunk->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(chunk->frames.data()),
                                     static_cast<Uint32>(chunk->frames.size() * 2));
    if (chunk->chunk == nullptr) return nullptr;
    return chunks_.emplace(key, std::move(chunk)).first->second->chunk;
}

void SdlAudioDevice::EvictIdleChunks() {
    std::vector<Mix_Chunk*> busy;
    for (int c = 0; c < ChannelCount(); ++c) {
        // Mix_GetChunk can return a chunk that finished long ago, hence the check for playing
        // first. Paused channels still count as playing, so their copies are kept.
        if (Mix_Playing(c) != 0) busy.push_back(Mix_GetChunk(c));
    }
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        if (std::find(busy.begin(), busy.end(), it->second->chunk) == busy.end()) {
            // Freeing a chunk that is sounding would cut it off, which is why only copies absent
            // from the busy list get here.
            Mix_FreeChunk(it->second->chunk);
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlAudioDevice::ApplyVolume(int channel) {
    const Channel& state = channels_[static_cast<std::size_t>(channel)];
    const float bus = state.bus == AudioBus::Music ? musicVolume_ : effectsVolume_;
    const float level = muted_ ? 0.0f : ClampVolume(state.volume) * bus;
    Mix_Volume(channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

int SdlAudioDevice::FreeOneShotChannel() {
    for (int c = reserved_; c < ChannelCount(); ++c) {
        if (Mix_Playing(c) == 0) return c;
    }
    if (ChannelCount() + kOneShotGrowth > kMaxChannels) return -1;
    const int before = ChannelCount();
    // With every one-shot channel busy at a total of 48, the mixer grows to 64 and channel 48, the
    // first new one, is returned.
    channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(before + kOneShotGrowth)));
    return ChannelCount() > before ? before : -1;
}

int SdlAudioDevice::TakeVoiceChannel() {
    if (freeVoiceChannels_.empty()) {
        if (ChannelCount() + kVoiceGrowth > kMaxChannels) return -1;
        // The channels that become reserved were one-shot channels; the one-shot pool keeps
        // its size because as many channels are added at the end.
        channels_.resize(
            static_cast<std::size_t>(Mix_AllocateChannels(ChannelCount() + kVoiceGrowth)));
        // From the starting sizes, the total goes from 48 to 56 and reserved_ from 16 to 24, so
        // channels 16 to 23 join the free list.
        const int before = reserved_;
        reserved_ = Mix_ReserveChannels(reserved_ + kVoiceGrowth);
        for (int c = reserved_ - 1; c >= before; --c) freeVoiceChannels_.push_back(c);
        if (freeVoiceChannels_.empty()) return -1;
    }
    const int channel = freeVoiceChannels_.back();
    freeVoiceChannels_.pop_back();
    return channel;
}

void SdlAudioDevice::PlayOneShot(ClipId clip, float volume, float pitch) {
    // A pause covers only channels already playing, so a sound started now would be heard;
    // one-shots are dropped instead of being held back.
    if (paused_) return;
    Mix_Chunk* chunk = ChunkFor(clip, pitch);
    if (chunk == nullptr) return;
    const int channel = FreeOneShotChannel();
    if (channel < 0) {
        if (!warnedFull_) Log("Audio: all mixing channels busy; dropping sounds");
        warnedFull_ = true;
        return;
    }
    // Find() cannot return null here, since ChunkFor() has already succeeded for this clip. The
    // volume is set before playback so the sound does not begin at the level of the channel's
    // previous user.
    channels_[static_cast<std::size_t>(channel)] = {Find(clip)->bus, volume};
    ApplyVolume(channel);
    Mix_PlayChannel(channel, chunk, 0);
}

// A known voice keeps its id and channel and switches to the new clip; an unknown one gets both
// anew, or kNoVoice when no channel can be had. If the clip cannot be played, the voice is
// returned as it came and whatever it was playing goes on.
VoiceId SdlAudioDevice::PlayVoice(VoiceId voice, ClipId clip, float volume, float pitch,
                                  bool loop) {
    const Clip* found = Find(clip);
    if (found == nullptr) return voice;
    // Waiting for the worker here would hold up the frame; Update() starts the voice instead.
    const bool putOff = found->source->InProgress();
    Mix_Chunk* chunk = putOff ? nullptr : ChunkFor(clip, pitch);
    if (!putOff && chunk == nullptr) return voice;
    auto it = voiceChannels_.find(static_cast<std::uint32_t>(voice));
    if (it == voiceChannels_.end()) {
        const int channel = TakeVoiceChannel();
        if (channel < 0) {
            if (!warnedFull_) Log("Audio: all mixing channels busy; dropping sounds");
            warnedFull_ = true;
            return kNoVoice;
        }
        voice = VoiceId(nextVoice_++);
        it = voiceChannels_.emplace(static_cast<std::uint32_t>(voice), channel).first;
    }
    const int channel = it->second;
    channels_[static_cast<std::size_t>(channel)] = {Find(clip)->bus, volume};
    ApplyVolume(channel);
    if (putOff) {
        Mix_HaltChannel(channel);  // what the voice played is cut off now, as it would be
        // A later request for the same voice replaces this entry, so only the latest one starts.
        waiting_[static_cast<std::uint32_t>(voice)] = {clip, pitch, loop};
        return voice;
    }
    // Cancels an earlier put-off start; otherwise Update() would later replace this clip with the
    // older one.
    waiting_.erase(static_cast<std::uint32_t>(voice));
    StartOn(channel, chunk, loop);
    return voice;
}

void SdlAudioDevice::StartOn(int channel, Mix_Chunk* chunk, bool loop) {
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
    // A channel started after PauseAll() is not paused by it, so it is paused here and sounds once
    // ResumeAll() runs.
    if (paused_) Mix_Pause(channel);
}

void SdlAudioDevice::Update() {
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        const Clip* found = Find(it->second.clip);
        if (found != nullptr && found->source->InProgress()) {
            ++it;
            continue;
        }
        const auto channel = voiceChannels_.find(it->first);
        // The volume needs no attention here: PlayVoice() stored it, and bus or mute changes since
        // then were applied to this channel as well.
        Mix_Chunk* chunk = ChunkFor(it->second.clip, it->second.pitch);
        if (channel != voiceChannels_.end() && chunk != nullptr) {
            StartOn(channel->second, chunk, it->second.loop);
        }
        // Removed even when no chunk could be made, so a failed start is not tried again at each
        // update.
        it = waiting_.erase(it);
    }
}

void SdlAudioDevice::StopVoice(VoiceId voice) {
    waiting_.erase(static_cast<std::uint32_t>(voice));
    const auto it = voiceChannels_.find(static_cast<std::uint32_t>(voice));
    // A second stop of the same voice ends here, which keeps its channel from entering the free
    // list twice. A voice that has played to its end still holds its channel until it is stopped.
    if (it == voiceChannels_.end()) return;
    Mix_HaltChannel(it->second);
    freeVoiceChannels_.push_back(it->second);
    voiceChannels_.erase(it);
}

bool SdlAudioDevice::IsVoicePlaying(VoiceId voice) const {
    const auto it = voiceChannels_.find(static_cast<std::uint32_t>(voice));
    return it != voiceChannels_.end() &&
           (waiting_.contains(it->first) || Mix_Playing(it->second) != 0);
}

int SdlAudioDevice::PlayingChannelCount() const {
    return Mix_Playing(-1);
}

void SdlAudioDevice::SetBusVolume(AudioBus bus, float volume) {
    (bus == AudioBus::Music ? musicVolume_ : effectsVolume_) = ClampVolume(volume);
    // Levels are stored per channel in the mixer, so sounds already playing change only when each
    // channel is set again.
    for (int c = 0; c < ChannelCount(); ++c) ApplyVolume(c);
}

float SdlAudioDevice::BusVolume(AudioBus bus) const {
    return bus == AudioBus::Music ? musicVolume_ : effectsVolume_;
}

void SdlAudioDevice::SetMuted(bool muted) {
    muted_ = muted;
    for (int c = 0; c < ChannelCount(); ++c) ApplyVolume(c);
}

void SdlAudioDevice::PauseAll() {
    paused_ = true;
    Mix_Pause(-1);
}

void SdlAudioDevice::ResumeAll() {
    paused_ = false;
    Mix_Resume(-1);
}

// The program's silent devices keep only a short record of what was played: nothing reads it,
// and a soak of hours would otherwise keep every sound it made.
constexpr std::size_t kProgramCallsKept = 256;

// Returns a device in every case: a failed open is logged and a silent recorder takes its place,
// so callers need no separate path for machines without sound.
std::unique_ptr<AudioDevice> OpenAudioDevice(bool headless) {
    if (headless) return std::make_unique<RecordingAudioDevice>(kProgramCallsKept);
    std::string error;
    if (std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open(&error)) return device;
    Log("Audio: no output (" + error + "); playing silently");
    return std::make_unique<RecordingAudioDevice>(kProgramCallsKept);
}

}  // namespace engine
