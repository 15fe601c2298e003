/*
 * Plays one clip through a device while tracking at most one device voice for it. Play stores the
 * voice the device returns and passes it back next time, so a repeat restarts that voice;
 * one-shots leave no voice to stop. Without a device nothing happens.
 */
#include "engine/audio/audio_player.hpp"

#include <utility>

namespace engine {

AudioPlayer::~AudioPlayer() {
    Stop();
}

AudioPlayer::AudioPlayer(AudioPlayer&& other) noexcept
    : clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      device_(other.device_),
      voice_(std::exchange(other.voice_, kNoVoice)) {}

AudioPlayer& AudioPlayer::operator=(AudioPlayer&& other) noexcept {
    if (this != &other) {
        Stop();
        clip = other.clip;
        volume = other.volume;
        pitch = other.pitch;
        loop = other.loop;
        device_ = other.device_;
        // Clearing the source's voice keeps its destructor from stopping the sound that moved
        // here.
        voice_ = std::exchange(other.voice_, kNoVoice);
    }
    return *this;
}

void AudioPlayer::Play() {
    if (device_ == nullptr || clip == kNoClip) return;
    voice_ = device_->PlayVoice(voice_, clip, volume, pitch, loop);
}

void AudioPlayer::PlayOneShot() {
    if (device_ == nullptr || clip == kNoClip) return;
    device_->PlayOneShot(clip, volume, pitch);
}

void AudioPlayer::Stop() {
    if (device_ == nullptr || voice_ == kNoVoice) return;
    device_->StopVoice(voice_);
    voice_ = kNoVoice;
}

bool AudioPlayer::IsPlaying() const {
    return device_ != nullptr && voice_ != kNoVoice && device_->IsVoicePlaying(voice_);
}

}  // namespace engine
