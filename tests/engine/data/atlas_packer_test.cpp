/*
 * Checks atlas packing at two levels: PackRectangles on bare sizes and AtlasPacker on real pixels.
 * The layout tests match returned entries to the input by index and pass larger layouts to a
 * shared check of page bounds and spacing. The pixel test adds images, packs them once, and reads
 * each one back from the page and position its entry names. An image bigger than a page must end
 * in a LoadError that names it.
 */
#include "engine/data/atlas_packer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/load_error.hpp"

namespace engine::testing {
namespace {

// Checks the promises every layout keeps: inside a page, and apart by the padding.
void ExpectSoundLayout(const std::vector<AtlasEntry>& entries, const AtlasSettings& settings) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const AtlasEntry& a = entries[i];
        EXPECT_GE(a.x, 0);
        EXPECT_GE(a.y, 0);
        // Touching the page edge is allowed: padding is required between entries, not between an
        // entry and the border.
        EXPECT_LE(a.x + a.width, settings.maxPageWidth) << "entry " << i;
        EXPECT_LE(a.y + a.height, settings.maxPageHeight) << "entry " << i;
        for (std::size_t j = i + 1; j < entries.size(); ++j) {
            const AtlasEntry& b = entries[j];
            // Entries on different pages cannot collide, and one without width covers no pixels,
            // so neither pair needs a gap.
            if (a.page != b.page || a.width == 0 || b.width == 0) {
                continue;
            }
            const int p = settings.padding;
            // One clear side is enough. With padding 1, an entry at x 0 and 60 wide lets its
            // neighbour start at 61, since 0 + 60 + 1 <= 61; starting at 60 would fail unless they
            // are apart vertically.
            const bool apart = a.x + a.width + p <= b.x || b.x + b.width + p <= a.x ||
                               a.y + a.height + p <= b.y || b.y + b.height + p <= a.y;
            EXPECT_TRUE(apart) << "entries " << i << " and " << j << " touch or overlap";
        }
    }
}

TEST(AtlasPacker, PacksManySizesApartWithinPages) {
    const AtlasSettings settings{128, 128, 1};
    std::vector<int> widths;
    std::vector<int> heights;
    for (int i = 0; i < 60; ++i) {
        // The remainders spread the widths over 3 to 31 and the heights over 2 to 24, so every
        // rectangle fits a 128x128 page but few neighbours share a size.
        widths.push_back(3 + (i * 7) % 29);
        heights.push_back(2 + (i * 11) % 23);
    }
    const std::vector<AtlasEntry> entries = PackRectangles(widths, heights, settings);
    ASSERT_EQ(entries.size(), widths.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Entries come back in input order and unrotated, whatever order the packer places them
        // in.
        EXPECT_EQ(entries[i].width, widths[i]);
        EXPECT_EQ(entries[i].height, heights[i]);
    }
    ExpectSoundLayout(entries, settings);
}

TEST(AtlasPacker, OpensANewPageWhenOneIsFull) {
    // Four 60x60 images: two fit side by side in a 121-wide page (60 + 1 + 60), two rows.
    const AtlasSettings settings{121, 121, 1};
    const std::vector<AtlasEntry> four =
        PackRectangles({60, 60, 60, 60}, {60, 60, 60, 60}, settings);
    for (const AtlasEntry& entry : four) {
        EXPECT_EQ(entry.page, 0);
    }
    const std::vector<AtlasEntry> five =
        PackRectangles({60, 60, 60, 60, 60}, {60, 60, 60, 60, 60}, settings);
    // The first four fill the page exactly, so the fifth has to start page 1.
    EXPECT_EQ(five[4].page, 1);
    ExpectSoundLayout(five, settings);
}

TEST(AtlasPacker, AnImageAsLargeAsThePageFitsAndALargerOneIsAnError) {
    const AtlasSettings settings{64, 32, 1};
    // Fits even though padding is 1, because a lone image needs no gap to the page border.
    const auto exact = PackRectangles({64}, {32}, settings);
    EXPECT_EQ(exact[0].page, 0);
    try {
        // The second image is one pixel too wide, so the message must use the name at its index,
        // house#0, and not the first one.
        PackRectangles({8, 65}, {8, 8}, settings, {"coin#0", "house#0"});
        FAIL() << "no error";
    } catch (const LoadError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "house#0: 65x8 pixels does not fit an atlas page of 64x32");
    }
}

TEST(AtlasPacker, PagesHoldEachImageAtItsEntry) {
    AtlasPacker packer({32, 32, 1});
    std::vector<Image> images;
    for (int i = 0; i < 6; ++i) {
        Image image(5 + i, 7 + (i % 3));
        for (std::size_t p = 0; p < image.rgba.size(); ++p) {
            // Red carries the image index (at most 200) and green the pixel index (at most 89, as
            // the largest image is 10x9). No two source pixels are alike, so a shifted or swapped
            // image cannot pass.
            image.rgba[p] =
                PackRgba(static_cast<std::uint8_t>(i * 40), static_cast<std::uint8_t>(p), 7, 255);
        }
        images.push_back(image);
        // Add returns the index under which the image's entry is later found in atlas.entries.
        EXPECT_EQ(packer.Add(image, "img" + std::to_string(i)), i);
    }
    const Atlas atlas = packer.Pack();
    ASSERT_EQ(atlas.entries.size(), images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const AtlasEntry& entry = atlas.entries[i];
        // An assertion rather than an expectation, because the next line indexes pages with this
        // value.
        ASSERT_LT(entry.page, static_cast<int>(atlas.pages.size()));
        const Image& page = atlas.pages[entry.page];
        EXPECT_LE(page.width, 32);
        EXPECT_LE(page.height, 32);
        for (int y = 0; y < entry.height; ++y) {
            for (int x = 0; x < entry.width; ++x) {
                ASSERT_EQ(page.At(entry.x + x, entry.y + y), images[i].At(x, y))
                    << "image " << i << " pixel " << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace engine::testing
