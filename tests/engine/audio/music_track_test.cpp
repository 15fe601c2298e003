/*
 * Checks the path from score text to samples: ParseScore turns note text into timed notes,
 * ParseMusicTrack reads voices holding such scores from JSON, and RenderMusicTrack renders them
 * together into one loop. Starts and lengths in a score are in beats, and the tempo turns them
 * into seconds. Mistakes in a bare score come back as false with an error text, while mistakes in
 * a track file are thrown as a LoadError.
 */
#include "engine/audio/music_track.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/data/load_error.hpp"
#include "tests/engine/audio/audio_rig.hpp"

namespace engine::testing {
namespace {

TEST(MusicScore, ReadsPitchesLengthsRestsAndRepeats) {
    struct Expected {
        double start;
        double length;
        double frequency;
    };
    struct Case {
        const char* text;
        std::vector<Expected> notes;
    };
    const double c4 = 261.6256;
    // A note without a length takes the one before it, rests included: in the first case A5 gets 2
    // from R:2 and starts at 1 + 2 = 3. With none before it the length is 1, as in the fourth.
    // Bars take no time, and a bracket without a count plays once.
    const Case cases[] = {
        {"A4:1 R:2 A5", {{0, 1, 440}, {1, 2, 0}, {3, 2, 880}}},
        {"C4:1/2 | C#4:0.25 Db4 |", {{0, 0.5, c4}, {0.5, 0.25, 277.1826}, {0.75, 0.25, 277.1826}}},
        {"A0:3/2 C8", {{0, 1.5, 27.5}, {1.5, 1.5, 4186.009}}},
        {"[ A4 R ]*2", {{0, 1, 440}, {1, 1, 0}, {2, 1, 440}, {3, 1, 0}}},
        {"[ [ A4:1 ]*2 B4 ] E4", {{0, 1, 440}, {1, 1, 440}, {2, 1, 493.8833}, {3, 1, 329.6276}}},
    };
    for (const Case& c : cases) {
        std::vector<ScoreNote> notes;
        std::string error;
        ASSERT_TRUE(ParseScore(c.text, notes, error)) << c.text << ": " << error;
        ASSERT_EQ(notes.size(), c.notes.size()) << c.text;
        for (std::size_t i = 0; i < notes.size(); ++i) {
            EXPECT_DOUBLE_EQ(notes[i].start, c.notes[i].start) << c.text << " #" << i;
            EXPECT_DOUBLE_EQ(notes[i].length, c.notes[i].length) << c.text << " #" << i;
            EXPECT_NEAR(notes[i].frequency, c.notes[i].frequency, 0.01) << c.text << " #" << i;
        }
    }
}

TEST(MusicScore, RejectsMistakesAndRunawayRepeats) {
    // Each count of 64 in the last entry is within the limit that 65 breaks, but nesting
    // multiplies them: 10 notes * 64^4 is over 167 million, so the total must be bounded too.
    const char* bad[] = {"H4",        "C",
                         "C4:0",      "C4:-1",
                         "C4:x",      "C4:1/0",
                         "Cb",        "C#10",
                         "[ C4",      "C4 ]",
                         "[ C4 ]x2",  "[ C4 ]*0",
                         "[ C4 ]*65", "[ [ [ [ C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 ]*64 ]*64 ]*64 ]*64"};
    for (const char* text : bad) {
        std::vector<ScoreNote> notes;
        std::string error;
        EXPECT_FALSE(ParseScore(text, notes, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(MusicTrack, RendersOneLoopOfTheLongestVoiceWithTailsFoldedToTheStart) {
    // 120 beats a minute: 4 beats = 2 s. The last note rings 0.5 s past the end of the loop.
    const MusicTrack track = ParseMusicTrack(R"({"tempo": 120, "voices": [
        {"wave": "triangle", "volume": 0.5, "notes": "C4:1 E4 G4 R"},
        {"wave": "sine", "volume": 0.5, "release": 0.5, "gate": 1, "notes": "R:3 A3:1"}]})",
                                             "t.json");
    EXPECT_DOUBLE_EQ(TrackSeconds(track), 2.0);
    const PcmClip clip = RenderMusicTrack(track);
    ASSERT_EQ(clip.samples.size(), 88200u);
    EXPECT_EQ(RenderMusicTrack(track).samples, clip.samples);

    // The third beat's rest in voice 0 and voice 1's first three beats are silent, except
    // where voice 1's release has been folded onto the first half second.
    const std::span<const std::int16_t> s(clip.samples);
    EXPECT_GT(Rms(s.subspan(11025, 4410)), 300.0);  // C4 plus the A3 tail
    const PcmClip dry = RenderMusicTrack(ParseMusicTrack(
        R"({"tempo": 120, "voices": [{"wave": "sine", "volume": 0.5, "release": 0.5,
            "gate": 1, "notes": "R:3 A3:1"}]})",
        "t.json"));
    // This voice rests for its first 1.5 s, so sound at 0.05 to 0.15 s can only be the folded
    // tail.
    EXPECT_GT(Rms(std::span(dry.samples).subspan(2205, 4410)), 100.0);
    // The tail ends by sample 22050 and A3 starts at 66150, so 30000 to 60000 must be exactly
    // zero.
    EXPECT_EQ(Peak(std::span(dry.samples).subspan(30000, 30000)), 0);
}

TEST(MusicTrack, BadFilesNameTheFileAndTheField) {
    struct Case {
        const char* json;
        const char* field;
    };
    // In the tempo 20 case the score itself is well formed, but its 64 * 64 = 4096 beats of 3 s
    // each last 12288 s, so the error names the voices as a whole and not one score.
    const Case cases[] = {
        {R"({"voices": [{"notes": "C4 Q4"}]})", "voices[0].notes"},
        {R"({"voices": [{"notes": "C4"}, {"wave": "organ", "notes": "C4"}]})", "voices[1].wave"},
        {R"({"voices": [{"volume": 0.2}]})", "voices[0].notes"},
        {R"({"voices": [{"notes": ""}]})", "voices[0].notes"},
        {R"({"tempo": 0, "voices": [{"notes": "C4"}]})", "tempo"},
        {R"({"voices": [{"notes": "C4", "gait": 1}]})", "voices[0].gait"},
        {R"({"tempo": 20, "voices": [{"notes": "[ C4:64 ]*64"}]})", "voices"},
        {R"({"voices": {}})", "voices"},
    };
    for (const Case& c : cases) {
        try {
            ParseMusicTrack(c.json, "assets/music/Bad.json");
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const LoadError& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.rfind("assets/music/Bad.json: ", 0), 0u) << message;
            // The colons on both sides make the field match whole: "voices" is not found in
            // "voices[0].notes".
            EXPECT_NE(message.find(std::string(": ") + c.field + ": "), std::string::npos)
                << message;
        }
    }
}

}  // namespace
}  // namespace engine::testing
