/*
 * Checks a device that logs the requests it accepts and moves its voices on only when
 * AdvanceSeconds is called, so timing needs no waiting. AudioPlayer sits on top: its one-shots are
 * sent and forgotten, while Play uses a voice of its own that it can restart, stop or hand on. The
 * tests drive players or the device itself, then read Calls() to see what arrived and in what
 * order. The last one covers a device built with a bound on that log.
 */
#include "engine/platform/headless/recording_audio_device.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/audio/audio_player.hpp"

namespace engine::testing {
namespace {

std::shared_ptr<const PcmClip> Silence(double seconds) {
    auto clip = std::make_shared<PcmClip>();
    // The new samples are zeros, and the cast drops any part of a sample: at 44100 a second, 0.2 s
    // gives 8820.
    clip->samples.resize(static_cast<std::size_t>(seconds * clip->sampleRate));
    return clip;
}

struct RecordingDeviceTest : ::testing::Test {
    // Must stay above the two ids, whose initializers register clips on it: members are built in
    // the order they are declared. Each test gets a new fixture, so the log starts empty, and
    // registering adds nothing to it.
    RecordingAudioDevice device;
    ClipId coin = device.RegisterClip("CoinPick", Silence(0.2), AudioBus::Effects);
    ClipId song = device.RegisterClip("LevelTune", Silence(10.0), AudioBus::Music);
};

TEST_F(RecordingDeviceTest, OneShotsOverlapAndRecordTheirSettings) {
    AudioPlayer player(device);
    player.clip = coin;
    player.volume = 0.5f;
    player.pitch = 1.25f;
    player.PlayOneShot();
    player.PlayOneShot();
    player.Stop();  // one-shots are not the player's voice
    player.PlayOneShot();

    // Three, not four: the Stop above had no voice to end and so logs nothing.
    ASSERT_EQ(device.Calls().size(), 3u);
    for (const AudioCall& call : device.Calls()) {
        EXPECT_EQ(call.kind, AudioCall::Kind::OneShot);
        EXPECT_EQ(call.clip, "CoinPick");
        EXPECT_FLOAT_EQ(call.volume, 0.5f);
        EXPECT_FLOAT_EQ(call.pitch, 1.25f);
    }
    EXPECT_EQ(device.PlayCount("CoinPick"), 3);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(RecordingDeviceTest, PlayRestartsThePlayersOwnVoiceAndLeavesOtherPlayersAlone) {
    AudioPlayer first(device);
    first.clip = song;
    first.loop = true;
    AudioPlayer second(device);
    second.clip = song;
    second.loop = true;

    first.Play();
    second.Play();
    first.Play();
    const std::vector<AudioCall>& calls = device.Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, AudioCall::Kind::Voice);
    EXPECT_TRUE(calls[0].loop);
    EXPECT_FALSE(calls[0].restarted);
    EXPECT_NE(calls[1].voice, calls[0].voice);
    EXPECT_FALSE(calls[1].restarted);
    // The same voice comes back with restarted set because it was still playing; after a stop or a
    // natural end the flag stays false.
    EXPECT_EQ(calls[2].voice, calls[0].voice);
    EXPECT_TRUE(calls[2].restarted);
    EXPECT_TRUE(first.IsPlaying());
    EXPECT_TRUE(second.IsPlaying());

    device.AdvanceSeconds(60.0);  // looping voices go on
    EXPECT_TRUE(first.IsPlaying());
    first.Stop();
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_EQ(device.Calls().back().kind, AudioCall::Kind::Stop);

    first.Play();  // after a stop it starts afresh
    EXPECT_FALSE(device.Calls().back().restarted);
    EXPECT_TRUE(first.IsPlaying());
}

TEST_F(RecordingDeviceTest, ANonLoopingVoiceEndsAfterItsLengthAtItsPitch) {
    AudioPlayer player(device);
    player.clip = song;
    player.pitch = 2.0f;
    player.Play();
    // 10 s at pitch 2 last 5 s: 4.9 is just short, the paused second does not count, and 4.9 + 0.2
    // = 5.1 is past the end.
    device.AdvanceSeconds(4.9);
    EXPECT_TRUE(player.IsPlaying());
    device.PauseAll();
    device.AdvanceSeconds(1.0);  // paused: no time passes for the voice
    EXPECT_TRUE(player.IsPlaying());
    device.ResumeAll();
    device.AdvanceSeconds(0.2);
    EXPECT_FALSE(player.IsPlaying());

    player.Play();  // an ended voice starts again from the beginning
    EXPECT_FALSE(device.Calls().back().restarted);
    EXPECT_TRUE(player.IsPlaying());
}

TEST_F(RecordingDeviceTest, APlayerStopsItsVoiceWhenDestroyedAndHandsItOnWhenMoved) {
    VoiceId voice = kNoVoice;
    {
        AudioPlayer player(device);
        player.clip = song;
        player.loop = true;
        player.Play();
        voice = device.Calls().back().voice;
        AudioPlayer moved(std::move(player));
        EXPECT_TRUE(moved.IsPlaying());
        EXPECT_TRUE(device.IsVoicePlaying(voice));
    }
    EXPECT_FALSE(device.IsVoicePlaying(voice));
    EXPECT_EQ(device.Calls().back().kind, AudioCall::Kind::Stop);
    EXPECT_EQ(device.Calls().back().voice, voice);

    AudioPlayer unbound;  // bound to nothing: harmless
    unbound.clip = coin;
    unbound.Play();
    unbound.PlayOneShot();
    EXPECT_FALSE(unbound.IsPlaying());
    AudioPlayer noClip(device);
    noClip.Play();
    noClip.PlayOneShot();
    // The looping Play and the one Stop from the block above: the moved-from player adds no second
    // Stop when it is destroyed, and neither the unbound player nor the one without a clip logs
    // anything.
    EXPECT_EQ(device.Calls().size(), 2u);
}

TEST_F(RecordingDeviceTest, NamesAreRegisteredOnceAndUnknownClipsPlayNothing) {
    // A known name gives back its first id, even with a clip of another length.
    EXPECT_EQ(device.RegisterClip("CoinPick", Silence(1.0), AudioBus::Effects), coin);
    EXPECT_EQ(device.ClipName(song), "LevelTune");
    device.PlayOneShot(ClipId(99), 1.0f, 1.0f);
    EXPECT_EQ(device.PlayVoice(kNoVoice, kNoClip, 1.0f, 1.0f, true), kNoVoice);
    EXPECT_TRUE(device.Calls().empty());

    device.SetBusVolume(AudioBus::Music, 2.0f);
    device.SetBusVolume(AudioBus::Effects, -1.0f);
    EXPECT_EQ(device.BusVolume(AudioBus::Music), 1.0f);
    EXPECT_EQ(device.BusVolume(AudioBus::Effects), 0.0f);
}

// A long headless run plays sounds for hours: a bounded device keeps only the newest requests,
// in order, and never more than twice its bound.
TEST(BoundedRecordingDevice, KeepsTheNewestRequestsInOrder) {
    RecordingAudioDevice device(4);
    const ClipId coin = device.RegisterClip("CoinPick", Silence(0.2), AudioBus::Effects);
    std::size_t most = 0;
    for (int i = 1; i <= 1000; ++i) {
        device.PlayOneShot(coin, static_cast<float>(i) / 1000.0f, 1.0f);
        most = std::max(most, device.Calls().size());
    }
    EXPECT_LE(most, 8u);
    ASSERT_GE(device.Calls().size(), 4u);
    const std::vector<AudioCall>& kept = device.Calls();
    for (std::size_t k = 0; k < kept.size(); ++k) {
        // The newest request has volume 1000 / 1000 and each step back is one less: with 5 kept, k
        // = 0 expects 996 / 1000.
        const float expected = static_cast<float>(1000 - (kept.size() - 1 - k)) / 1000.0f;
        EXPECT_FLOAT_EQ(kept[k].volume, expected) << "kept request " << k;
    }
}

}  // namespace
}  // namespace engine::testing
