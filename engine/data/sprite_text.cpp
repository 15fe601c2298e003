/*
 * Reads the text form of a sprite sheet line by line and builds its frames as images. Run strips
 * each line and sends it on by its indentation: unindented lines are keywords that change settings
 * or open a section, indented ones are palette entries or pixel rows, depending on the section.
 * Rows collect until the next "frame" line or the end of the text, when CloseFrame turns them into
 * pixels through the palette. Any error ends the parse with a LoadError that gives the name and a
 * line number. The parser keeps views into the text, so the text must outlive it.
 */
#include "engine/data/sprite_text.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/storage/atomic_file.hpp"

namespace engine {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// '#' is excluded because a line whose first visible character is '#' counts as a comment, so a
// pixel row starting with it would vanish.
bool IsPaletteChar(char c) {
    return c > ' ' && c < 0x7f && c != '#';
}

// Keeps control and non-ASCII bytes out of messages by writing them in hex: a byte of value 9
// becomes \x09. The cast to unsigned matters, since a negative char would give a negative index
// into kHex.
std::string Printable(char c) {
    if (c > ' ' && c < 0x7f) {
        return std::string(1, c);
    }
    constexpr char kHex[] = "0123456789abcdef";
    const auto byte = static_cast<unsigned char>(c);
    return std::string("\\x") + kHex[byte >> 4] + kHex[byte & 15];
}

// Runs of blanks count as one separator and never yield an empty word, so callers may use front()
// on any word. The words are views into the line, not copies.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) {
            ++i;
        }
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Rgba> ParseColour(std::string_view word) {
    if (word == "transparent") {
        return PackRgba(0, 0, 0, 0);
    }
    if ((word.size() != 7 && word.size() != 9) || word[0] != '#') {
        return std::nullopt;
    }
    // Alpha starts at 255, so the six-digit form is opaque; the eight-digit form overwrites it in
    // the fourth pass.
    std::array<std::uint8_t, 4> channels{0, 0, 0, 255};
    // Steps over digit pairs after the '#': in "#ff8000", i = 0, 2 and 4 read "ff", "80" and "00"
    // into channels 0, 1 and 2.
    for (std::size_t i = 0; i + 1 < word.size(); i += 2) {
        const int high = HexDigit(word[i + 1]);
        const int low = HexDigit(word[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        channels[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return PackRgba(channels[0], channels[1], channels[2], channels[3]);
}

std::optional<float> ParseNumber(std::string_view word) {
    float value = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // The whole word must be consumed, so "8x" fails, and the finite test refuses "inf" and "nan",
    // which from_chars accepts. Range checks in the callers can therefore assume an ordinary
    // number.
    if (ec != std::errc{} || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Serves for one parse only, since Run moves the finished sheet out.
class Parser {
  public:
    Parser(std::string_view text, std::string_view name) : text_(text), name_(name) {
        // Default sheet name: the file name without folders and without ".txt".
        std::string_view stem = name;
        if (const auto slash = stem.find_last_of("/\\"); slash != std::string_view::npos) {
            stem.remove_prefix(slash + 1);
        }
        // Cuts at the last dot, whatever follows it: "art/hero.idle.txt" gives "hero.idle". A dot
        // in first place is kept, so that the name does not become empty. A "sprite" line later
        // replaces this default.
        if (const auto dot = stem.rfind('.'); dot != std::string_view::npos && dot > 0) {
            stem = stem.substr(0, dot);
        }
        sheet_.name = std::string(stem);
    }

    SpriteSheet Run() {
        bool anyContent = false;
        std::size_t pos = 0;
        // With <= even an empty text makes one pass; the break below ends the loop once a line
        // reaches the end of the text.
        while (pos <= text_.size()) {
            std::size_t end = text_.find('\n', pos);
            if (end == std::string_view::npos) {
                end = text_.size();
            }
            std::string_view line = text_.substr(pos, end - pos);
            // Removed before trimming, because IsBlank does not count '\r' and it would otherwise
            // pass for a pixel or part of a word in files with CRLF line ends.
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            ++lineNo_;
            const std::string_view body = Trim(line);
            if (!body.empty() && body.front() != '#') {
                anyContent = true;
                // Tests the untrimmed line, as body has already lost its indentation.
                if (IsBlank(line.front())) {
                    IndentedLine(body);
                } else {
                    KeywordLine(SplitWords(line));
                }
            }
            if (end == text_.size()) {
                break;
            }
            pos = end + 1;
        }
        if (!anyContent) {
            // Blank and comment lines have advanced the counter, so it is set back to report the
            // file as a whole.
            lineNo_ = 1;
            Fail("empty sprite file");
        }
        // No keyword follows the last frame, so it has to be closed here, before the check for an
        // empty sheet.
        CloseFrame();
        if (sheet_.frames.empty()) {
            Fail("no frames (a sheet needs at least one 'frame' with pixel rows)");
        }
        return std::move(sheet_);
    }

  private:
    // Moves only forward, from Header to Palette to Frame; a further "frame" line stays in Frame.
    enum class Section { Header, Palette, Frame };

    [[noreturn]] void Fail(const std::string& message) const { FailAt(lineNo_, message); }

    // Takes the line explicitly for faults noticed only when a frame closes, which belong to its
    // "frame" line and not to the line being read.
    [[noreturn]] void FailAt(int line, const std::string& message) const {
        throw LoadError(std::string(name_) + ":" + std::to_string(line) + ": " + message);
    }

    // Words after the required ones may only be a trailing comment.
    void ExpectEnd(const std::vector<std::string_view>& words, std::size_t required) const {
        // Testing one word is enough, since a '#' there makes the rest of the line a comment: "fps
        // 8 # slow" passes with required = 2, while "fps 8 9" fails.
        if (words.size() > required && words[required].front() != '#') {
            Fail("unexpected '" + std::string(words[required]) + "' after '" +
                 std::string(words[0]) + "'");
        }
    }

    float NumberArg(const std::vector<std::string_view>& words, std::size_t i,
                    const char* what) const {
        // A comment in place of the value counts as a missing value, which gives a clearer message
        // than "not a number".
        if (i >= words.size() || words[i].front() == '#') {
            Fail(std::string("'") + std::string(words[0]) + "' needs " + what);
        }
        const std::optional<float> value = ParseNumber(words[i]);
        if (!value) {
            Fail("'" + std::string(words[i]) + "' is not a number (" + what + ")");
        }
        return *value;
    }

    Vec2 NormalisedArgs(const std::vector<std::string_view>& words, std::size_t first) const {
        const float x = NumberArg(words, first, "an x and a y between 0 and 1");
        const float y = NumberArg(words, first + 1, "an x and a y between 0 and 1");
        if (x < 0 || x > 1 || y < 0 || y > 1) {
            Fail("'" + std::string(words[0]) + "' coordinates must lie between 0 and 1");
        }
        return {x, y};
    }

    // Covers the single-valued settings. "point" may repeat under different names and checks those
    // itself, while "palette" and "frame" are governed by the section.
    void Once(std::string_view key) {
        for (const std::string& seen : seenKeys_) {
            if (seen == key) {
                Fail("'" + std::string(key) + "' given twice");
            }
        }
        seenKeys_.emplace_back(key);
    }

    // Handles an unindented line; words holds at least the keyword, because Run skips blank lines.
    // Settings are accepted both before and after "palette" but not once a frame has begun. A
    // setting leaves the section unchanged, so indented lines after one that follows the palette
    // still add palette entries.
    void KeywordLine(const std::vector<std::string_view>& words) {
        const std::string_view key = words[0];
        if (key == "frame") {
            if (section_ == Section::Header) {
                Fail("'frame' before 'palette' (a sheet lists its palette first)");
            }
            // Must run before the state below is overwritten, as it needs the previous frame's
            // rows and line number. It also brings the frame count up to date for the limit check.
            CloseFrame();
            ExpectEnd(words, 1);
            if (static_cast<int>(sheet_.frames.size()) >= kMaxSpriteFrames) {
                Fail("more than " + std::to_string(kMaxSpriteFrames) + " frames");
            }
            section_ = Section::Frame;
            frameLine_ = lineNo_;
            rows_.clear();
            return;
        }
        if (key == "palette") {
            if (section_ != Section::Header) {
                Fail("second 'palette' (a sheet has one palette, before its frames)");
            }
            ExpectEnd(words, 1);
            section_ = Section::Palette;
            return;
        }
        if (section_ == Section::Frame) {
            // An unindented pixel row lands here too, hence the hint.
            Fail("'" + std::string(key) +
                 "' after the first frame (settings come first; pixel rows are indented)");
        }
        if (key == "sprite") {
            Once(key);
            if (words.size() < 2 || words[1].front() == '#') {
                Fail("'sprite' needs a name");
            }
            ExpectEnd(words, 2);
            sheet_.name = std::string(words[1]);
        } else if (key == "ppu") {
            Once(key);
            const float ppu = NumberArg(words, 1, "pixels per unit");
            // Keeps the scale positive, which SpriteSheet::WorldSize depends on because it divides
            // by it.
            if (!(ppu >= kMinPixelsPerUnit) || ppu > kMaxSpriteSide) {
                Fail("'ppu' must be at least 0.1 and at most " + std::to_string(kMaxSpriteSide));
            }
            ExpectEnd(words, 2);
            sheet_.pixelsPerUnit = ppu;
        } else if (key == "pivot") {
            Once(key);
            sheet_.pivot = NormalisedArgs(words, 1);
            ExpectEnd(words, 3);
        } else if (key == "fps") {
            Once(key);
            const float fps = NumberArg(words, 1, "frames per second");
            // Zero is allowed and marks a still picture, for which SpriteSheet::Duration returns
            // 0.
            if (fps < 0 || fps > 1000) {
                Fail("'fps' must lie between 0 and 1000");
            }
            ExpectEnd(words, 2);
            sheet_.fps = fps;
        } else if (key == "slice") {
            Once(key);
            const float border = NumberArg(words, 1, "border in pixels");
            // The range and whole-number tests make the later cast to int exact.
            if (border < 0 || border > kMaxSpriteSide || border != std::floor(border)) {
                Fail("'slice' must be a whole number of pixels from 0 to " +
                     std::to_string(kMaxSpriteSide));
            }
            ExpectEnd(words, 2);
            sheet_.sliceBorder = static_cast<int>(border);
        } else if (key == "loop") {
            Once(key);
            if (words.size() < 2 || (words[1] != "yes" && words[1] != "no")) {
                Fail("'loop' needs yes or no");
            }
            ExpectEnd(words, 2);
            sheet_.loop = words[1] == "yes";
        } else if (key == "point") {
            if (words.size() < 2 || words[1].front() == '#') {
                Fail("'point' needs a name, an x and a y");
            }
            // Names must be unique because PointOffset returns the first match, so a second point
            // of the same name could never be reached.
            for (const SpritePoint& point : sheet_.points) {
                if (point.name == words[1]) {
                    Fail("point '" + std::string(words[1]) + "' given twice");
                }
            }
            const Vec2 at = NormalisedArgs(words, 2);
            ExpectEnd(words, 4);
            sheet_.points.push_back({std::string(words[1]), at});
        } else {
            Fail("unknown keyword '" + std::string(key) + "'");
        }
    }

    void IndentedLine(std::string_view body) {
        switch (section_) {
            case Section::Header:
                // Fail does not return, so control cannot fall through into the palette case.
                Fail("indented line outside 'palette' and 'frame'");
            case Section::Palette:
                PaletteEntry(SplitWords(body));
                return;
            case Section::Frame:
                PixelRow(body);
                return;
        }
    }

    void PaletteEntry(const std::vector<std::string_view>& words) {
        // Length is counted in bytes, so a non-ASCII character in UTF-8 is refused here as being
        // longer than one.
        if (words[0].size() != 1) {
            Fail("palette entry must start with one character, not '" + std::string(words[0]) +
                 "'");
        }
        const char c = words[0][0];
        if (!IsPaletteChar(c)) {
            Fail("'" + Printable(c) + "' cannot be a palette character");
        }
        // Plain char may be signed; the cast keeps the index within 0..255. PixelRow and
        // CloseFrame must index the palette in the same way.
        const auto index = static_cast<unsigned char>(c);
        if (palette_[index]) {
            Fail("palette character '" + Printable(c) + "' given twice");
        }
        if (words.size() < 2) {
            Fail("palette character '" + Printable(c) + "' needs a colour");
        }
        const std::optional<Rgba> colour = ParseColour(words[1]);
        if (!colour) {
            Fail("bad colour '" + std::string(words[1]) +
                 "' (use #rrggbb, #rrggbbaa or transparent)");
        }
        ExpectEnd(words, 2);
        palette_[index] = *colour;
    }

    // Checks one row in full before storing it, so that errors carry the row's own line number.
    // Run has already trimmed both ends, and a trailing comment is not possible here, since blanks
    // inside a row are refused.
    void PixelRow(std::string_view body) {
        if (static_cast<int>(body.size()) > kMaxSpriteSide) {
            Fail("row wider than " + std::to_string(kMaxSpriteSide) + " pixels");
        }
        // Tested before the row is added, so a frame may hold exactly kMaxSpriteSide rows.
        if (static_cast<int>(rows_.size()) >= kMaxSpriteSide) {
            Fail("frame taller than " + std::to_string(kMaxSpriteSide) + " pixels");
        }
        for (char c : body) {
            // A blank can never be in the palette, so this only gives a clearer message; clear
            // pixels need a palette character of their own, mapped to a transparent colour.
            if (IsBlank(c)) {
                Fail("space inside a pixel row");
            }
            if (!palette_[static_cast<unsigned char>(c)]) {
                Fail("unknown palette character '" + Printable(c) + "'");
            }
        }
        // The first row sets the width, and CloseFrame relies on all rows matching it when it
        // indexes them by x.
        if (!rows_.empty() && body.size() != rows_.front().size()) {
            Fail("ragged row: " + std::to_string(body.size()) + " pixels wide, the frame's first " +
                 "row has " + std::to_string(rows_.front().size()));
        }
        rows_.push_back(body);
    }

    // Does nothing outside a frame, so it can be called at the first "frame" line too. It leaves
    // the section alone; the caller moves on from there.
    void CloseFrame() {
        if (section_ != Section::Frame) {
            return;
        }
        if (rows_.empty()) {
            FailAt(frameLine_, "frame without pixel rows");
        }
        const int width = static_cast<int>(rows_.front().size());
        const int height = static_cast<int>(rows_.size());
        // The first frame fixes the size for the whole sheet. Later ones are compared with it and
        // numbered from 1, so with one frame stored the next is reported as frame 2.
        if (sheet_.frames.empty()) {
            sheet_.frameWidth = width;
            sheet_.frameHeight = height;
        } else if (width != sheet_.frameWidth || height != sheet_.frameHeight) {
            FailAt(frameLine_, "frame " + std::to_string(sheet_.frames.size() + 1) + " is " +
                                   std::to_string(width) + "x" + std::to_string(height) +
                                   " pixels, frame 1 is " + std::to_string(sheet_.frameWidth) +
                                   "x" + std::to_string(sheet_.frameHeight));
        }
        Image image(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const auto& colour = palette_[static_cast<unsigned char>(rows_[y][x])];
                // PixelRow already refused unknown characters; this keeps a later change honest.
                if (!colour) FailAt(frameLine_, "pixel row uses a character without a colour");
                image.At(x, y) = *colour;
            }
        }
        sheet_.frames.push_back(std::move(image));
        rows_.clear();
    }

    std::string_view text_;
    // Used only as the prefix of messages once the constructor has derived the default sheet name
    // from it.
    std::string_view name_;
    SpriteSheet sheet_;
    Section section_ = Section::Header;
    int lineNo_ = 0;
    int frameLine_ = 0;
    // Indexed by byte value. An empty entry means an undefined character, which differs from a
    // defined one whose colour is transparent.
    std::array<std::optional<Rgba>, 256> palette_{};
    // Rows of the open frame as views into text_, emptied whenever a frame is opened or closed.
    std::vector<std::string_view> rows_;
    std::vector<std::string> seenKeys_;
};

}  // namespace

SpriteSheet ParseSpriteSheet(std::string_view text, std::string_view nameForErrors) {
    return Parser(text, nameForErrors).Run();
}

SpriteSheet LoadSpriteSheet(const std::filesystem::path& path) {
    const std::string name = path.string();
    const auto bytes = ReadWholeFile(path, kMaxSpriteFileBytes);
    if (!bytes) {
        throw LoadError(name + ":1: cannot read the file (missing, unreadable or larger than " +
                        std::to_string(kMaxSpriteFileBytes >> 20) + " MiB)");
    }
    // Views the bytes without copying them; they stay alive until the parse below returns, and the
    // sheet keeps its own copies of names and pixels.
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return ParseSpriteSheet(text, name);
}

}  // namespace engine
