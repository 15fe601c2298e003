#pragma once

#include <string>
#include <vector>

#include "engine/data/image.hpp"

namespace engine {

/// Page limits of an atlas. Defaults suit every phone GPU the game targets (1024 is far
/// below any texture-size limit) and keep neighbours apart under linear filtering.
struct AtlasSettings {
    int maxPageWidth = 1024;   ///< pixels
    int maxPageHeight = 1024;  ///< pixels
    int padding = 1;           ///< transparent pixels kept between neighbouring images
};

/// Where one added image lies in the atlas.
struct AtlasEntry {
    int page = 0;    ///< index into Atlas::pages
    int x = 0;       ///< left column on the page, pixels
    int y = 0;       ///< top row on the page, pixels
    int width = 0;   ///< pixels (the image's own width)
    int height = 0;  ///< pixels
};

/// Packed pages and, in the order the images were added, where each one went.
struct Atlas {
    std::vector<Image> pages;         ///< each at most maxPageWidth x maxPageHeight, cropped
                                      ///< to the area in use
    std::vector<AtlasEntry> entries;  ///< one per added image
};

/// Places rectangles of the given sizes on as few pages as it can (shelf packing, tallest
/// first). The result is in input order. Throws LoadError naming `names[i]` (or the index)
/// when a rectangle is larger than a page or has a negative side.
std::vector<AtlasEntry> PackRectangles(const std::vector<int>& widths,
                                       const std::vector<int>& heights,
                                       const AtlasSettings& settings,
                                       const std::vector<std::string>& names = {});

/// Collects images (sprite frames) and packs them into atlas pages.
class AtlasPacker {
  public:
    explicit AtlasPacker(AtlasSettings settings = {});

    /// Queues a copy of `image`; `name` appears in errors ("hero_run#3"). Returns the index
    /// of its entry in the packed Atlas.
    int Add(Image image, std::string name = {});
    /// Number of images queued so far.
    int Count() const { return static_cast<int>(images_.size()); }
    /// Packs everything queued so far. Throws LoadError when an image does not fit a page.
    Atlas Pack() const;

  private:
    AtlasSettings settings_;
    std::vector<Image> images_;
    std::vector<std::string> names_;
};

}  // namespace engine
