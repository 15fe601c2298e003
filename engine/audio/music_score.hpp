#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One note (or rest) of a voice, placed on the beat grid.
struct ScoreNote {
    double start = 0.0;      ///< beats from the start of the track
    double length = 1.0;     ///< beats
    double frequency = 0.0;  ///< Hz; 0 for a rest
};

/// Most notes one voice may expand to (repeats included); bounds what a file can allocate.
inline constexpr std::size_t kMaxScoreNotes = 20000;

/// Reads the note line of a voice. Tokens are separated by spaces:
///   `C4:1`   pitch then length in beats (`F#3`, `Bb5`; octaves 0 to 9; C4 is middle C, A4 = 440
///   Hz) `R:2`    a rest `E4`     length left out: the previous token's length (1 at the start)
///   `:1/2`   lengths may be whole, decimal (`0.5`) or a fraction (`3/2`)
///   `|`      bar line, only for the reader
///   `[ ... ]*3`  the enclosed tokens three times (groups may nest)
/// On a mistake it returns false and sets `error` to a message naming the token.
bool ParseScore(std::string_view text, std::vector<ScoreNote>& notes, std::string& error);

/// Frequency of a pitch name such as "A4" or "C#5"; 0 when `name` is not a pitch.
double PitchFrequency(std::string_view name);

}  // namespace engine
