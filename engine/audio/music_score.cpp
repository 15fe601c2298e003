/*
 * Turns a voice's note line into a flat list of notes with start times in beats. The text is split
 * into tokens, Parser::Group walks them recursively and expands the repeats, and ParseScore then
 * lays the notes end to end. The tokens are views into the caller's text, which must stay alive
 * during the parse. Parser methods return false after storing a message in `error`, and each
 * caller passes that straight up.
 */
#include "engine/audio/music_score.hpp"

#include <cctype>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

constexpr int kMaxNesting = 8;
constexpr int kMaxRepeat = 64;
constexpr double kMaxNoteBeats = 64.0;

// Blanks in a row give no empty tokens, so Group may call front() on any token. The cast to
// unsigned char is needed because std::isspace is undefined for negative values.
std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        const std::size_t begin = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i > begin) tokens.push_back(text.substr(begin, i - begin));
    }
    return tokens;
}

bool ParseNumber(std::string_view text, double& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The whole text must be consumed, so "1.5x" is refused rather than read as 1.5.
    return result.ec == std::errc() && result.ptr == end;
}

// "3", "0.5" or "3/2", positive and not absurd.
bool ParseLength(std::string_view text, double& beats) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        if (!ParseNumber(text, beats)) return false;
    } else {
        double numerator = 0.0;
        double denominator = 0.0;
        if (!ParseNumber(text.substr(0, slash), numerator) ||
            !ParseNumber(text.substr(slash + 1), denominator) || denominator <= 0.0) {
            return false;
        }
        beats = numerator / denominator;
    }
    // from_chars also accepts "inf" and "nan", which the finite check stops. "3/2" gives 1.5; "0"
    // and "65" are refused.
    return std::isfinite(beats) && beats > 0.0 && beats <= kMaxNoteBeats;
}

struct Parser {
    std::vector<std::string_view> tokens;
    std::size_t next = 0;
    double lastLength = 1.0;
    std::string error;

    bool Fail(std::string_view token, std::string_view why) {
        // `next` has already moved past the token, so the number shown counts from 1.
        error =
            std::string(why) + " '" + std::string(token) + "' (token " + std::to_string(next) + ")";
        return false;
    }

    // Reads tokens up to the matching "]..." (or the end at depth 0) into `out`.
    bool Group(int depth, std::vector<ScoreNote>& out, std::string_view& closer) {
        while (next < tokens.size()) {
            const std::string_view token = tokens[next++];
            if (token == "|") continue;
            if (token == "[") {
                // The limit also bounds the recursion: eight groups may be open at once, and a
                // ninth is an error.
                if (depth + 1 > kMaxNesting) return Fail(token, "groups nested too deep at");
                std::vector<ScoreNote> inner;
                std::string_view innerCloser;
                // The inner group is parsed once and its notes are copied per repeat. lastLength
                // isn't restored afterwards, so in "[ C4:1/2 ]*2 E4" the E4 also lasts 1/2 beat.
                if (!Group(depth + 1, inner, innerCloser)) return false;
                if (!Repeat(innerCloser, inner, out)) return false;
                continue;
            }
            if (token.front() == ']') {
                if (depth == 0) return Fail(token, "']' without '[' at");
                closer = token;
                return true;
            }
            if (!Note(token, out)) return false;
        }
        if (depth > 0) return Fail("[", "group not closed:");
        return true;
    }

    bool Repeat(std::string_view closer, const std::vector<ScoreNote>& inner,
                std::vector<ScoreNote>& out) {
        // A bare "]" keeps the group once; "]*3" appends it three times.
        int times = 1;
        if (closer.size() > 1) {
            const std::string_view count = closer.substr(1);
            const char* end = count.data() + count.size();
            if (count.front() != '*' || std::from_chars(count.data() + 1, end, times).ptr != end ||
                times < 1 || times > kMaxRepeat) {
                return Fail(closer, "bad repeat (write ]*N, N from 1 to 64)");
            }
        }
        for (int i = 0; i < times; ++i) {
            // Tested before each copy, because nested repeats multiply: two levels of 64 already
            // turn one note into 4096.
            if (out.size() + inner.size() > kMaxScoreNotes) {
                return Fail(closer, "more than 20000 notes after");
            }
            out.insert(out.end(), inner.begin(), inner.end());
        }
        return true;
    }

    bool Note(std::string_view token, std::vector<ScoreNote>& out) {
        const std::size_t colon = token.find(':');
        const std::string_view pitch = token.substr(0, colon);
        ScoreNote note;
        note.length = lastLength;
        if (colon != std::string_view::npos && !ParseLength(token.substr(colon + 1), note.length)) {
            return Fail(token, "bad length in");
        }
        if (pitch != "R") {
            note.frequency = PitchFrequency(pitch);
            if (note.frequency <= 0.0) return Fail(token, "bad pitch in");
        }
        // Rests set the default length too: after "R:2", a plain "C4" lasts 2 beats.
        lastLength = note.length;
        if (out.size() >= kMaxScoreNotes) return Fail(token, "more than 20000 notes at");
        out.push_back(note);
        return true;
    }
};

}  // namespace

double PitchFrequency(std::string_view name) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0.0;
    int semitone = kSemitones[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    // Exactly one octave digit must remain. The size test comes first, so "A#" is refused without
    // reading past its end.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return 0.0;
    // C4 gives 12 * 5 + 0 = 60 and A4 gives 60 + 9 = 69, the 440 Hz reference. Cb4 gives 59, the
    // same pitch as B3.
    const int midi = 12 * (name[i] - '0' + 1) + semitone;
    return 440.0 * std::exp2((midi - 69) / 12.0);
}

bool ParseScore(std::string_view text, std::vector<ScoreNote>& notes, std::string& error) {
    Parser parser;
    parser.tokens = Tokens(text);
    std::vector<ScoreNote> flat;
    std::string_view closer;
    if (!parser.Group(0, flat, closer)) {
        error = parser.error;
        return false;
    }
    // Starts are set only after expansion, since a repeated note needs a new one for each copy:
    // "C4 [ E4:1/2 G4 ]*2" starts at 0, 1, 1.5, 2 and 2.5. Empty text succeeds with no notes, and
    // on failure `notes` is left untouched.
    double beat = 0.0;
    for (ScoreNote& note : flat) {
        note.start = beat;
        beat += note.length;
    }
    notes = std::move(flat);
    return true;
}

}  // namespace engine
