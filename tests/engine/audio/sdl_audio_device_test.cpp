/*
 * Runs an SdlAudioDevice on SDL's dummy driver and judges it by its counts of channels, playing
 * channels and converted chunks, and by what AudioPlayer reports. Clips are registered first; the
 * ClipId that comes back is then played either as a one-shot, which cannot be addressed again, or
 * through an AudioPlayer, which can be restarted, stopped and asked whether it sounds. Because
 * mixing goes on in real time, clips are long where a sound must still be playing at the check and
 * short where its end is awaited.
 */
#include "engine/platform/sdl/sdl_audio_device.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <future>
#include <numbers>
#include <thread>

#include "engine/audio/audio_player.hpp"
#include "engine/platform/headless/recording_audio_device.hpp"

namespace engine::testing {
namespace {

std::shared_ptr<const PcmClip> Tone(double seconds) {
    auto clip = std::make_shared<PcmClip>();
    // The clip's own default sampleRate sets both the sample count and the phase step below, so
    // the tone stays at 440 Hz whatever that default is.
    clip->samples.resize(static_cast<std::size_t>(seconds * clip->sampleRate));
    for (std::size_t i = 0; i < clip->samples.size(); ++i) {
        clip->samples[i] = static_cast<std::int16_t>(
            std::lround(8000 * std::sin(2 * std::numbers::pi * 440.0 * i / clip->sampleRate)));
    }
    return clip;
}

// The dummy driver mixes in real time without a sound card; ctest sets it, a manual run of
// the test program gets it here.
struct SdlAudioDeviceTest : ::testing::Test {
    void SetUp() override {
        // The final 0 keeps a driver that is already set in the environment. This has to come
        // before Open(), since SDL picks its driver when audio is initialised.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string error;
        device = SdlAudioDevice::Open(&error);
        ASSERT_NE(device, nullptr) << error;
    }
    std::unique_ptr<SdlAudioDevice> device;
};

TEST_F(SdlAudioDeviceTest, ManyOverlappingOneShotsAllSoundAndChannelsGrow) {
    // Five seconds outlast the loop below, so no shot should have ended by the time the channels
    // are counted.
    const ClipId clip = device->RegisterClip("Long", Tone(5.0), AudioBus::Effects);
    const int before = device->ChannelCount();
    for (int i = 0; i < 60; ++i) device->PlayOneShot(clip, 0.5f, 1.0f);
    EXPECT_GE(device->PlayingChannelCount(), 60);
    EXPECT_GT(device->ChannelCount(), before);
    EXPECT_EQ(device->ConvertedChunkCount(), 1u);  // one converted copy serves every shot
}

TEST_F(SdlAudioDeviceTest, VoicesRestartInPlaceAndSeveralTracksPlayAtOnce) {
    const ClipId menu = device->RegisterClip("MenuTune", Tone(3.0), AudioBus::Music);
    const ClipId level = device->RegisterClip("LevelTune", Tone(3.0), AudioBus::Music);
    AudioPlayer a(*device);
    a.clip = menu;
    a.loop = true;
    AudioPlayer b(*device);
    b.clip = level;
    b.loop = true;
    a.Play();
    b.Play();
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_TRUE(b.IsPlaying());
    EXPECT_EQ(device->PlayingChannelCount(), 2);
    a.Play();  // restarts on its own channel
    EXPECT_EQ(device->PlayingChannelCount(), 2);
    b.Stop();
    EXPECT_FALSE(b.IsPlaying());
    EXPECT_TRUE(a.IsPlaying());

    // One-shots never take a voice's channel, however many are asked for.
    const ClipId shot = device->RegisterClip("Shot", Tone(5.0), AudioBus::Effects);
    for (int i = 0; i < 100; ++i) device->PlayOneShot(shot, 1.0f, 1.0f);
    EXPECT_TRUE(a.IsPlaying());
    // Restarting must still work after the one-shots have taken as many channels as they could
    // get.
    a.Play();
    EXPECT_TRUE(a.IsPlaying());

    // Many players at once: voice channels grow too.
    std::vector<AudioPlayer> players;
    // No space is reserved, so emplace_back can relocate players that are already playing. The
    // check after the loop therefore also covers players that kept their voice through a move to
    // another address.
    for (int i = 0; i < 30; ++i) {
        players.emplace_back(*device);
        players.back().clip = menu;
        players.back().Play();
    }
    for (const AudioPlayer& p : players) EXPECT_TRUE(p.IsPlaying());
    EXPECT_TRUE(a.IsPlaying());
}

TEST_F(SdlAudioDeviceTest, PitchVolumeMuteAndPauseWork) {
    const ClipId clip = device->RegisterClip("Tone", Tone(2.0), AudioBus::Effects);
    device->PlayOneShot(clip, 1.0f, 2.0f);
    device->PlayOneShot(clip, 1.0f, 2.0f);
    device->PlayOneShot(clip, 1.0f, 0.5f);
    // Converted copies are shared per clip and pitch: three shots at pitches 2, 2 and 0.5 need
    // two.
    EXPECT_EQ(device->ConvertedChunkCount(), 2u);

    device->SetBusVolume(AudioBus::Effects, 0.25f);
    // Volumes are limited to 1, so 7 reads back as 1 below.
    device->SetBusVolume(AudioBus::Music, 7.0f);
    EXPECT_FLOAT_EQ(device->BusVolume(AudioBus::Effects), 0.25f);
    EXPECT_FLOAT_EQ(device->BusVolume(AudioBus::Music), 1.0f);
    device->SetMuted(true);
    EXPECT_TRUE(device->Muted());
    device->SetMuted(false);

    AudioPlayer voice(*device);
    voice.clip = clip;
    voice.loop = true;
    voice.Play();
    device->PauseAll();
    EXPECT_TRUE(device->Paused());
    // Counted after the pause, so the one-shot that follows is the one thing that could raise it.
    const int playing = device->PlayingChannelCount();
    device->PlayOneShot(clip, 1.0f, 1.0f);  // dropped while paused
    EXPECT_EQ(device->PlayingChannelCount(), playing);
    EXPECT_TRUE(voice.IsPlaying());
    device->ResumeAll();
    EXPECT_FALSE(device->Paused());
    EXPECT_TRUE(voice.IsPlaying());

    // Empty and unknown clips are ignored.
    const ClipId empty =
        device->RegisterClip("Empty", std::make_shared<PcmClip>(), AudioBus::Effects);
    // The two one-shots merely have to return without harm; a voice request has a result to check,
    // and for an empty clip that is kNoVoice.
    device->PlayOneShot(empty, 1.0f, 1.0f);
    device->PlayOneShot(ClipId(1234), 1.0f, 1.0f);
    EXPECT_EQ(device->PlayVoice(kNoVoice, empty, 1.0f, 1.0f, false), kNoVoice);
}

TEST_F(SdlAudioDeviceTest, ANonLoopingVoiceEndsByItself) {
    auto blip = std::make_shared<PcmClip>();
    blip->samples.assign(441, 1000);  // 10 ms
    AudioPlayer player(*device);
    player.clip = device->RegisterClip("Blip", blip, AudioBus::Effects);
    player.Play();
    // Polls for up to 200 × 10 ms, about two seconds, and leaves as soon as the voice ends. The
    // limit turns a voice that never ends into a failure instead of a hang.
    for (int i = 0; i < 200 && player.IsPlaying(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(player.IsPlaying());
}

// The worker is held until the test lets it go, so the track is still being made when it is
// played: the voice waits (sounding, for the game) and starts at the first Update() after.
TEST_F(SdlAudioDeviceTest, ATrackStillBeingSynthesizedStartsAtTheUpdateAfterIt) {
    std::promise<void> letGo;
    // A shared_future can be copied, which keeps the lambda below copyable; a plain future would
    // make it move-only.
    std::shared_future<void> gate = letGo.get_future().share();
    // The length is given up front, before any sample exists: three seconds at kClipSampleRate,
    // matching the Tone(3.0) the worker returns.
    auto source = std::make_shared<ClipSource>(3 * kClipSampleRate, [gate] {
        gate.wait();
        return *Tone(3.0);
    });
    const ClipId track = device->RegisterClip("Slow", source, AudioBus::Music);
    EXPECT_TRUE(source->InProgress()) << "a track is synthesized from its registration on";
    AudioPlayer music(*device);
    music.clip = track;
    music.loop = true;
    music.Play();
    // This player asks for the same pending track and withdraws before the samples exist. Its
    // request must not come back to life when they arrive.
    AudioPlayer stopped(*device);
    stopped.clip = track;
    stopped.Play();
    stopped.Stop();
    EXPECT_TRUE(music.IsPlaying());
    // With the worker still blocked, an update has nothing to start: the player counts as playing
    // while no channel does.
    device->Update();
    EXPECT_EQ(device->PlayingChannelCount(), 0);

    letGo.set_value();
    // The gate must be open before this call, which waits for the worker and would otherwise never
    // return. Finished samples alone start nothing, so the channel count stays 0 until Update().
    source->Samples();  // the worker is done
    EXPECT_EQ(device->PlayingChannelCount(), 0);
    device->Update();
    EXPECT_EQ(device->PlayingChannelCount(), 1) << "the stopped player stays silent";
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FALSE(stopped.IsPlaying());
}

TEST(OpenAudioDevice, HeadlessGivesTheRecordingDevice) {
    const std::unique_ptr<AudioDevice> device = OpenAudioDevice(true);
    // The cast gives null for any other kind of device, so this checks the concrete class behind
    // the interface.
    EXPECT_NE(dynamic_cast<RecordingAudioDevice*>(device.get()), nullptr);
}

}  // namespace
}  // namespace engine::testing
