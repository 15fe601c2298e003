/*
 * Checks how sprite sheets written as text become frames of pixels, and how broken ones are
 * reported. Most tests give ParseSpriteSheet a text and a path; the path needs no real file, as it
 * only supplies the default name and the start of error messages. A table of malformed sheets pins
 * down complete messages, including the line number. The last tests use LoadSpriteSheet on the
 * disk, first with a missing file and then with every .txt sheet in the game's sprite folder.
 */
#include "engine/data/sprite_text.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace engine::testing {
namespace {

// Uses '#' in both its roles: it starts a colour when it is the palette value and a comment
// elsewhere, even after a colour on the same line. Both frames are 4 by 2 pixels, and the numbers
// in the two tests below follow from this text.
constexpr const char* kTwoFrames = R"(# a test sheet
sprite blink
ppu 8
pivot 0.25 1
fps 4
loop no
point eye 0.75 0.5   # the right eye
palette
  . transparent
  k #102030
  w #ffffff80   # half-transparent white
frame
  .k..
  kwwk
frame
  ....
  kkkk
)";

TEST(SpriteText, ParsesSettingsPaletteAndFrames) {
    const SpriteSheet sheet = ParseSpriteSheet(kTwoFrames, "blink.txt");
    EXPECT_EQ(sheet.name, "blink");
    EXPECT_EQ(sheet.pixelsPerUnit, 8);
    EXPECT_EQ(sheet.pivot, (Vec2{0.25f, 1.0f}));
    EXPECT_EQ(sheet.fps, 4);
    EXPECT_FALSE(sheet.loop);
    ASSERT_EQ(sheet.frames.size(), 2u);
    EXPECT_EQ(sheet.frameWidth, 4);
    EXPECT_EQ(sheet.frameHeight, 2);

    const Image& first = sheet.frames[0];
    EXPECT_EQ(UnpackRgba(first.At(0, 0)), (RgbaChannels{0, 0, 0, 0}));
    // At takes x from the left and y down from the top row, so (1, 0) is the 'k' in ".k..". A
    // colour of six digits gets full alpha.
    EXPECT_EQ(UnpackRgba(first.At(1, 0)), (RgbaChannels{0x10, 0x20, 0x30, 255}));
    // This is the first 'w' of "kwwk"; the last two of its eight digits are the alpha.
    EXPECT_EQ(UnpackRgba(first.At(1, 1)), (RgbaChannels{255, 255, 255, 0x80}));
    EXPECT_EQ(UnpackRgba(sheet.frames[1].At(3, 1)), (RgbaChannels{0x10, 0x20, 0x30, 255}));
    EXPECT_EQ(UnpackRgba(sheet.frames[1].At(3, 0)).a, 0);
}

TEST(SpriteText, MapsFramesToWorldUnitsAroundThePivot) {
    const SpriteSheet sheet = ParseSpriteSheet(kTwoFrames, "blink.txt");
    // Pixels divided by ppu: 4 / 8 = 0.5 wide and 2 / 8 = 0.25 high.
    EXPECT_EQ(sheet.WorldSize(), (Vec2{0.5f, 0.25f}));
    // Pivot at a quarter of the width on the top edge; the eye at 3/4 width, half height.
    EXPECT_EQ(sheet.PointOffset("eye"), (Vec2{0.25f, -0.125f}));
    // An unknown point gives an empty optional, so callers have to check before using the offset.
    EXPECT_FALSE(sheet.PointOffset("mouth").has_value());
    // Two frames at 4 frames per second last half a second.
    EXPECT_EQ(sheet.Duration(), 0.5f);
}

TEST(SpriteText, DefaultsAndPixelBytesInMemoryOrder) {
    const SpriteSheet sheet =
        ParseSpriteSheet("palette\n  r #ff8000\nframe\n  r\n", "sprites/dot.txt");
    // Without a 'sprite' line the name comes from the file name, less its folder and extension.
    EXPECT_EQ(sheet.name, "dot");
    EXPECT_EQ(sheet.pixelsPerUnit, 16);
    EXPECT_EQ(sheet.pivot, (Vec2{0.5f, 0.0f}));
    EXPECT_EQ(sheet.fps, 8);
    EXPECT_TRUE(sheet.loop);
    // Looks at the pixel as bytes, because the order in memory must be red, green, blue, alpha;
    // comparing the packed integer would not show that on its own.
    const auto* bytes = reinterpret_cast<const unsigned char*>(sheet.frames[0].rgba.data());
    EXPECT_EQ(bytes[0], 0xff);
    EXPECT_EQ(bytes[1], 0x80);
    EXPECT_EQ(bytes[2], 0x00);
    EXPECT_EQ(bytes[3], 0xff);
}

TEST(SpriteText, AcceptsWindowsLineEndsAndCommentsBetweenRows) {
    const SpriteSheet sheet = ParseSpriteSheet(
        "palette\r\n  a #000000\r\n  # comment\r\nframe\r\n  aa\r\n\r\n  # gap\r\n  aa\r\n",
        "crlf.txt");
    // A carriage return left on a row would count as a third pixel and make the width 3.
    EXPECT_EQ(sheet.frameWidth, 2);
    // The blank line and the comment neither end the frame nor count as rows, so the rows around
    // them form one frame of height 2.
    EXPECT_EQ(sheet.frameHeight, 2);
}

struct BadSheet {
    // Becomes part of the test name, so it must be unique and use only letters, digits and
    // underscores, as GoogleTest requires.
    const char* label;
    const char* text;
    const char* message;  // the whole expected error
};

class SpriteTextErrors : public ::testing::TestWithParam<BadSheet> {};

TEST_P(SpriteTextErrors, NameTheFileAndLine) {
    try {
        ParseSpriteSheet(GetParam().text, "assets/sprites/x.txt");
        FAIL() << "no error";
    } catch (const LoadError& error) {
        // The whole text is compared, so any change of wording in the parser has to be repeated in
        // the table below.
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Malformed, SpriteTextErrors,
    ::testing::Values(
        BadSheet{"Empty", "", "assets/sprites/x.txt:1: empty sprite file"},
        BadSheet{"OnlyComments", "# nothing\n\n   \n", "assets/sprites/x.txt:1: empty sprite file"},
        BadSheet{"UnknownChar", "palette\n  . transparent\n  k #000000\nframe\n  .k.\n  .q.\n",
                 "assets/sprites/x.txt:6: unknown palette character 'q'"},
        BadSheet{"ControlCharInRow", "palette\n  k #000000\nframe\n  k\x01k\n",
                 "assets/sprites/x.txt:4: unknown palette character '\\x01'"},
        BadSheet{"RaggedRow", "palette\n  k #000000\nframe\n  kkk\n  kk\n",
                 "assets/sprites/x.txt:5: ragged row: 2 pixels wide, the frame's first row "
                 "has 3"},
        BadSheet{"SpaceInRow", "palette\n  k #000000\nframe\n  k k\n",
                 "assets/sprites/x.txt:4: space inside a pixel row"},
        BadSheet{"FrameSizesDiffer", "palette\n  k #000000\nframe\n  kk\n  kk\nframe\n  kk\n",
                 "assets/sprites/x.txt:6: frame 2 is 2x1 pixels, frame 1 is 2x2"},
        BadSheet{"FrameWithoutRows", "palette\n  k #000000\nframe\nframe\n  k\n",
                 "assets/sprites/x.txt:3: frame without pixel rows"},
        BadSheet{"BadHexColour", "palette\n  k #00zz00\n",
                 "assets/sprites/x.txt:2: bad colour '#00zz00' (use #rrggbb, #rrggbbaa or "
                 "transparent)"},
        BadSheet{"ShortColour", "palette\n  k #fff\n",
                 "assets/sprites/x.txt:2: bad colour '#fff' (use #rrggbb, #rrggbbaa or "
                 "transparent)"},
        BadSheet{"MissingColour", "palette\n  k\n",
                 "assets/sprites/x.txt:2: palette character 'k' needs a colour"},
        BadSheet{"DuplicatePaletteChar", "palette\n  k #000000\n  k #ffffff\n",
                 "assets/sprites/x.txt:3: palette character 'k' given twice"},
        BadSheet{"LongPaletteKey", "palette\n  kk #000000\n",
                 "assets/sprites/x.txt:2: palette entry must start with one character, not "
                 "'kk'"},
        BadSheet{"MissingPalette", "ppu 16\nframe\n  kk\n",
                 "assets/sprites/x.txt:2: 'frame' before 'palette' (a sheet lists its palette "
                 "first)"},
        BadSheet{"NoFrames", "ppu 16\npalette\n  k #000000\n",
                 "assets/sprites/x.txt:4: no frames (a sheet needs at least one 'frame' with "
                 "pixel rows)"},
        BadSheet{"UnindentedRow", "palette\n  k #000000\nframe\nkk\n",
                 "assets/sprites/x.txt:4: 'kk' after the first frame (settings come first; "
                 "pixel rows are indented)"},
        BadSheet{"UnknownKeyword", "speed 3\n", "assets/sprites/x.txt:1: unknown keyword 'speed'"},
        BadSheet{"PivotOutOfRange", "pivot 0.5 1.5\n",
                 "assets/sprites/x.txt:1: 'pivot' coordinates must lie between 0 and 1"},
        BadSheet{"PivotNotANumber", "pivot left 0\n",
                 "assets/sprites/x.txt:1: 'left' is not a number (an x and a y between 0 and "
                 "1)"},
        BadSheet{"ZeroPpu", "ppu 0\n",
                 "assets/sprites/x.txt:1: 'ppu' must be at least 0.1 and at most 4096"},
        BadSheet{"TinyPpu", "ppu 1e-30\n",
                 "assets/sprites/x.txt:1: 'ppu' must be at least 0.1 and at most 4096"},
        BadSheet{"NanPpu", "ppu nan\n",
                 "assets/sprites/x.txt:1: 'nan' is not a number (pixels per unit)"},
        BadSheet{"DuplicateSetting", "ppu 16\nppu 8\n",
                 "assets/sprites/x.txt:2: 'ppu' given twice"},
        BadSheet{"TrailingWords", "ppu 16 32\n",
                 "assets/sprites/x.txt:1: unexpected '32' after 'ppu'"},
        BadSheet{"BadLoop", "loop maybe\n", "assets/sprites/x.txt:1: 'loop' needs yes or no"},
        BadSheet{"DuplicatePoint", "point a 0 0\npoint a 1 1\n",
                 "assets/sprites/x.txt:2: point 'a' given twice"},
        BadSheet{"SecondPalette", "palette\n  k #000000\nframe\n  k\npalette\n",
                 "assets/sprites/x.txt:5: second 'palette' (a sheet has one palette, before its "
                 "frames)"},
        BadSheet{"IndentedHeader", "  k #000000\n",
                 "assets/sprites/x.txt:1: indented line outside 'palette' and 'frame'"}),
    [](const ::testing::TestParamInfo<BadSheet>& info) { return std::string(info.param.label); });

TEST(SpriteText, MissingFileIsALoadErrorNamingThePath) {
    try {
        LoadSpriteSheet("no/such/sprite.txt");
        FAIL() << "no error";
    } catch (const LoadError& error) {
        // rfind with position 0 tests only the start of the message, which leaves the parser free
        // to add a reason after it.
        EXPECT_EQ(std::string(error.what()).rfind("no/such/sprite.txt:1: cannot read", 0), 0u)
            << error.what();
    }
}

TEST(SpriteText, EveryGameSpriteLoads) {
    // TW_ASSETS_DIR has to be defined by the build as a string holding the assets folder.
    const std::filesystem::path folder = std::filesystem::path(TW_ASSETS_DIR) / "sprites";
    int sheets = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".txt") {
            continue;
        }
        // Adds the file's path to any failure in this round of the loop, as the checks below do
        // not name it.
        SCOPED_TRACE(entry.path().string());
        try {
            const SpriteSheet sheet = LoadSpriteSheet(entry.path());
            // A 'sprite' line inside a file must agree with the file's own name.
            EXPECT_EQ(sheet.name, entry.path().stem().string());
            for (const Image& frame : sheet.frames) {
                bool anyOpaque = false;
                for (Rgba pixel : frame.rgba) {
                    // One pixel with any alpha above zero is enough; a frame without one would
                    // make the sprite vanish while it is shown.
                    anyOpaque = anyOpaque || UnpackRgba(pixel).a != 0;
                }
                EXPECT_TRUE(anyOpaque) << "a fully transparent frame";
            }
        } catch (const LoadError& error) {
            // Caught inside the loop, so one broken sheet is reported and the remaining ones are
            // still loaded.
            ADD_FAILURE() << error.what();
        }
        ++sheets;
    }
    // Without this the test would pass on a folder that holds no sheets, because the loop would
    // check nothing.
    EXPECT_GT(sheets, 0) << "no sprite files in " << folder;
}

}  // namespace
}  // namespace engine::testing
