/*
 * Packs images into atlas pages by shelves, rows as high as their first image that fill from left
 * to right. PackRectangles works on sizes alone and picks a page and position for each rectangle;
 * AtlasPacker gathers the images, hands over their sizes and copies the pixels to the chosen
 * spots. Sizes are checked before anything is placed, so the placing loop can count on each
 * rectangle fitting an empty page. Placing goes by height, but results are written by input index,
 * which keeps entries in the order of Add.
 */
#include "engine/data/atlas_packer.hpp"

#include <algorithm>
#include <numeric>

#include "engine/data/load_error.hpp"

namespace engine {
namespace {

struct Shelf {
    int page = 0;
    int y = 0;       // top row
    int height = 0;  // tallest image on it (the first, as images come tallest first)
    int nextX = 0;   // first free column
};

}  // namespace

std::vector<AtlasEntry> PackRectangles(const std::vector<int>& widths,
                                       const std::vector<int>& heights,
                                       const AtlasSettings& settings,
                                       const std::vector<std::string>& names) {
    const std::size_t count = std::min(widths.size(), heights.size());
    const int pad = std::max(settings.padding, 0);
    std::vector<AtlasEntry> entries(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (widths[i] < 0 || heights[i] < 0 || widths[i] > settings.maxPageWidth ||
            heights[i] > settings.maxPageHeight) {
            const std::string label =
                i < names.size() && !names[i].empty() ? names[i] : "image " + std::to_string(i);
            throw LoadError(label + ": " + std::to_string(widths[i]) + "x" +
                            std::to_string(heights[i]) + " pixels does not fit an atlas page of " +
                            std::to_string(settings.maxPageWidth) + "x" +
                            std::to_string(settings.maxPageHeight));
        }
        entries[i].width = widths[i];
        entries[i].height = heights[i];
    }

    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Ties in height put the wider image first, and full ties keep their input order, so the same
    // input gives the same layout.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (heights[a] != heights[b]) return heights[a] > heights[b];
        return widths[a] > widths[b];
    });

    std::vector<Shelf> shelves;
    std::vector<int> pageBottom;  // first free row below the last shelf of each page
    for (std::size_t i : order) {
        AtlasEntry& entry = entries[i];
        if (entry.width == 0 || entry.height == 0) {
            continue;  // takes no room; stays at page 0, (0, 0)
        }
        Shelf* home = nullptr;
        // The first shelf with room wins, not the last one opened. With 1024-pixel pages and
        // padding 1, 600x50 opens a shelf at y 0 and leaves nextX at 601; 500x40 would end at
        // 1101, so it opens a shelf at y 51; 300x30 returns to the first shelf at x 601 and ends
        // at 901.
        for (Shelf& shelf : shelves) {
            if (entry.height <= shelf.height &&
                shelf.nextX + entry.width <= settings.maxPageWidth) {
                home = &shelf;
                break;
            }
        }
        if (!home) {
            std::size_t page = 0;
            // Earlier pages are tried again for a new shelf. The search ends at worst one past the
            // last page, where a fresh page starts with its bottom at 0.
            while (page < pageBottom.size() &&
                   pageBottom[page] + entry.height > settings.maxPageHeight) {
                ++page;
            }
            if (page == pageBottom.size()) {
                pageBottom.push_back(0);
            }
            shelves.push_back({static_cast<int>(page), pageBottom[page], entry.height, 0});
            pageBottom[page] += entry.height + pad;
            home = &shelves.back();
        }
        entry.page = home->page;
        entry.x = home->nextX;
        entry.y = home->y;
        // Padding is added after the image and may run past the page edge, as only the image
        // itself must fit: a 1024-wide image fills a 1024-wide shelf and leaves nextX at 1025.
        home->nextX += entry.width + pad;
    }
    return entries;
}

AtlasPacker::AtlasPacker(AtlasSettings settings) : settings_(settings) {}

int AtlasPacker::Add(Image image, std::string name) {
    images_.push_back(std::move(image));
    names_.push_back(std::move(name));
    return static_cast<int>(images_.size()) - 1;
}

Atlas AtlasPacker::Pack() const {
    std::vector<int> widths;
    std::vector<int> heights;
    for (const Image& image : images_) {
        widths.push_back(image.width);
        heights.push_back(image.height);
    }
    Atlas atlas;
    atlas.entries = PackRectangles(widths, heights, settings_, names_);

    std::vector<std::pair<int, int>> extent;  // used width and height per page
    for (const AtlasEntry& entry : atlas.entries) {
        if (entry.width == 0 || entry.height == 0) {
            continue;
        }
        if (entry.page >= static_cast<int>(extent.size())) {
            extent.resize(entry.page + 1, {0, 0});
        }
        // Measured to the image edges, so the padding after the last column and row is cropped
        // away.
        extent[entry.page].first = std::max(extent[entry.page].first, entry.x + entry.width);
        extent[entry.page].second = std::max(extent[entry.page].second, entry.y + entry.height);
    }
    for (const auto& [w, h] : extent) {
        atlas.pages.emplace_back(w, h);
    }
    for (std::size_t i = 0; i < images_.size(); ++i) {
        const AtlasEntry& entry = atlas.entries[i];
        if (entry.width > 0 && entry.height > 0) {
            atlas.pages[entry.page].Blit(images_[i], entry.x, entry.y);
        }
    }
    return atlas;
}

}  // namespace engine
