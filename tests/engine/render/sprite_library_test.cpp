// Sprite sheets by name: what lands on the atlas pages, trimming, placeholders for names that
// cannot be drawn, and loading on demand after the pages were packed.
#include "engine/render/sprite_library.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"

namespace engine::testing {
namespace {

// The path comes from a compile-time macro, so the tests run from any working directory.
// LoadAllReadsTheGoodSheetsOfTheFolder counts what lies in this folder, so a sheet added to or
// removed from it changes that test's numbers.
const std::filesystem::path kSprites =
    std::filesystem::path(TW_FIXTURES_DIR) / "platform/fixtures/assets/sprites";

// Reads one atlas pixel by coordinates counted from the region's own corner. The pages are fetched
// anew on each call, so a region must come from the current packing: one taken before a repack may
// name a place that now holds something else.
RgbaChannels PagePixel(SpriteLibrary& library, const AtlasEntry& region, int x, int y) {
    return UnpackRgba(
        library.Pages()[static_cast<std::size_t>(region.page)].At(region.x + x, region.y + y));
}

TEST(SpriteLibrary, PagesHoldEachFramesPixelsWhereItsRegionSays) {
    SpriteLibrary library(kSprites);
    SpriteFrameRef arrow = library.Frame("arrow", 0);
    ASSERT_FALSE(arrow.placeholder);
    EXPECT_EQ(arrow.sheet->pixelsPerUnit, 8);
    EXPECT_EQ(arrow.region.width, 8);
    EXPECT_EQ(arrow.region.height, 4);
    EXPECT_FALSE(arrow.opaque);  // one see-through pixel
    // Source and region are read at the same x and y, which works only because nothing was trimmed
    // from this frame. For a trimmed one the source side would need trim.left and trim.top added.
    const Image& source = arrow.sheet->frames[0];
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            EXPECT_EQ(PagePixel(library, arrow.region, x, y), UnpackRgba(source.At(x, y)))
                << x << "," << y;
        }
    }
    EXPECT_TRUE(library.Frame("white", 0).opaque);

    AtlasEntry white = library.WhiteRegion();
    for (int y = 0; y < white.height; ++y) {
        for (int x = 0; x < white.width; ++x) {
            EXPECT_EQ(PagePixel(library, white, x, y), (RgbaChannels{255, 255, 255, 255}));
        }
    }
}

TEST(SpriteLibrary, TransparentMarginsAreCutAndTheCutIsRecorded) {
    SpriteLibrary library(kSprites);
    SpriteFrameRef dot = library.Frame("margin", 0);
    // The visible block covers columns 3 to 4 and rows 2 to 3 of the frame. Only those 2 x 2
    // pixels go to the page, so region pixel (0, 0) is source pixel (3, 2).
    EXPECT_EQ(dot.trim.left, 3);
    EXPECT_EQ(dot.trim.top, 2);
    EXPECT_EQ(dot.trim.width, 2);
    EXPECT_EQ(dot.trim.height, 2);
    EXPECT_EQ(dot.region.width, 2);
    EXPECT_EQ(PagePixel(library, dot.region, 0, 0), (RgbaChannels{0, 255, 0, 255}));
    // Opacity is judged on what is left after trimming; the see-through margin does not count
    // against it.
    EXPECT_TRUE(dot.opaque);

    // A frame without a visible pixel trims down to nothing at all.
    SpriteFrameRef empty = library.Frame("margin", 1);
    EXPECT_EQ(empty.trim.width, 0);
    EXPECT_EQ(empty.trim.height, 0);
}

TEST(SpriteLibrary, FrameNumbersWrapIntoTheSheet) {
    SpriteLibrary library(kSprites);
    const AtlasEntry first = library.Frame("margin", 0).region;
    const AtlasEntry second = library.Frame("margin", 1).region;
    // The sheet has two frames, so numbers wrap modulo 2 with a result that is never negative:
    // 1001 gives 1, -2 gives 0 and -1 gives 1. The bare % operator would give -1 for that last
    // one.
    struct Case {
        int frame;
        AtlasEntry expected;
    } cases[] = {{2, first}, {3, second}, {-1, second}, {-2, first}, {1001, second}};
    for (const Case& c : cases) {
        AtlasEntry got = library.Frame("margin", c.frame).region;
        EXPECT_EQ(got.x, c.expected.x) << c.frame;
        EXPECT_EQ(got.y, c.expected.y) << c.frame;
    }
}

TEST(SpriteLibrary, NamesThatCannotBeDrawnGetThePlaceholderAndOneLogLine) {
    struct Case {
        const char* name;
        const char* why;  // part of the logged reason
    } cases[] = {
        {"nothing_here", "no file"},
        {"broken", "broken.txt:4"},
        {"../sprites/arrow", "not a plain file name"},
        {"", "not a plain file name"},
    };
    for (const Case& c : cases) {
        // A fresh library for each case, so that no failure remembered from an earlier name can
        // hide a log line.
        SpriteLibrary library(kSprites);
        LogCapture log;
        // Asking three times, with Find once more below, shows that the failure is remembered: the
        // reason is logged once, not per request.
        for (int i = 0; i < 3; ++i) {
            SpriteFrameRef ref = library.Frame(c.name, 0);
            EXPECT_TRUE(ref.placeholder) << c.name;
            EXPECT_GT(ref.region.width, 0);
            RgbaChannels p = PagePixel(library, ref.region, 0, 0);
            EXPECT_EQ(p.r, 255) << "magenta";
            EXPECT_EQ(p.g, 0);
            EXPECT_EQ(p.b, 255);
        }
        // Find reports the failure as null, where Frame hides it behind a drawable placeholder.
        EXPECT_EQ(library.Find(c.name), nullptr);
        // This has to stop the test on failure, because the next line indexes the first log line.
        ASSERT_EQ(log.Lines().size(), 1u) << c.name;
        EXPECT_NE(log.Lines()[0].find(c.why), std::string::npos) << log.Lines()[0];
    }
}

TEST(SpriteLibrary, ASheetLoadedAfterPackingRepacksAndEveryRegionStaysRight) {
    SpriteLibrary library(kSprites);
    library.Frame("arrow", 0);
    const int before = library.Generation();
    library.Frame("arrow", 0);
    EXPECT_EQ(library.Generation(), before) << "nothing new, no repack";

    // This first request for a second sheet adds pixels that the packed pages lack, so the
    // generation must rise.
    SpriteFrameRef white = library.Frame("white", 0);
    EXPECT_GT(library.Generation(), before);
    // The arrow is looked up again because the repack may have moved it. Its first and last
    // pixels, (0, 0) and (7, 3) of the 8 x 4 region, then show that the whole rectangle is in
    // place.
    SpriteFrameRef arrow = library.Frame("arrow", 0);
    EXPECT_EQ(PagePixel(library, arrow.region, 0, 0), (RgbaChannels{255, 0, 0, 255}));
    EXPECT_EQ(PagePixel(library, arrow.region, 7, 3), (RgbaChannels{0, 0, 255, 255}));
    EXPECT_EQ(PagePixel(library, white.region, 1, 1), (RgbaChannels{255, 255, 255, 255}));
}

TEST(SpriteLibrary, LoadAllReadsTheGoodSheetsOfTheFolder) {
    SpriteLibrary library(kSprites);
    LogCapture log;
    // The broken sheet is neither counted nor listed; it only leaves its log line. The names are
    // compared in order, so they must come out sorted.
    EXPECT_EQ(library.LoadAll(), 4);
    EXPECT_EQ(library.LoadedNames(),
              (std::vector<std::string>{"arrow", "frame9", "margin", "white"}));
    EXPECT_EQ(log.Lines().size(), 1u) << "the broken sheet";
}

// Every sheet the artists made loads and fits one atlas page with room to spare for text.
TEST(SpriteLibrary, TheGamesSheetsAllLoad) {
    SpriteLibrary library(std::filesystem::path(TW_ASSETS_DIR) / "sprites");
    LogCapture log;
    const int loaded = library.LoadAll();
    // The streamed message is evaluated only when the check fails, and then there is at least one
    // line for front() to return.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    EXPECT_GT(loaded, 0);
    ASSERT_EQ(library.Pages().size(), 1u);
    EXPECT_LT(library.Pages()[0].height, library.Settings().maxPageHeight / 2);
}

}  // namespace
}  // namespace engine::testing
