#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/atlas_packer.hpp"
#include "engine/data/image.hpp"
#include "engine/data/sprite_sheet.hpp"

namespace engine {

/// The part of a frame that has any visible pixel: frames are packed without their
/// transparent margins, which nobody needs to draw.
struct FrameTrim {
    int left = 0;    ///< columns cut from the frame's left edge
    int top = 0;     ///< rows cut from the frame's top edge
    int width = 0;   ///< pixels kept (0: the frame is fully transparent)
    int height = 0;  ///< pixels kept
};

/// Where one frame of a sheet lies on the atlas pages, with the sheet it belongs to.
struct SpriteFrameRef {
    const SpriteSheet* sheet = nullptr;  ///< never null: a placeholder stands in for it
    AtlasEntry region;         ///< the kept part's pixels on SpriteLibrary::Pages()[region.page]
    FrameTrim trim;            ///< where the kept part lies in the frame
    bool opaque = false;       ///< every kept pixel is fully opaque
    bool placeholder = false;  ///< the sheet was missing or broken
};

/// The game's sprite sheets by name (assets/sprites/<name>.txt), loaded on first use or all
/// at once, their frames packed into atlas pages. Knows nothing of the GPU: the renderer
/// uploads Pages() again whenever Generation() changes.
///
/// A name without a readable, well-formed file draws a magenta placeholder; the reason is
/// logged once per name. The pages also hold a small white square (untextured quads: rects,
/// lines, plain particles) and that placeholder.
class SpriteLibrary {
  public:
    /// `spritesDir` is searched for <name>.txt.
    explicit SpriteLibrary(std::filesystem::path spritesDir, AtlasSettings settings = {});

    /// Loads every sheet of the folder; returns how many loaded (broken files are logged).
    int LoadAll();
    /// The sheet, loaded on first use; null when it is missing or broken (logged once).
    const SpriteSheet* Find(std::string_view name);
    /// Frame `frame` of sheet `name` (wrapped into the sheet's frame count), loading the sheet
    /// if needed. The region is valid until the next call that loads a sheet.
    SpriteFrameRef Frame(std::string_view name, int frame);

    /// The packed pages (packing first if a sheet was loaded since the last pack).
    const std::vector<Image>& Pages();
    /// Grows by one each time the pages are packed anew.
    int Generation() const { return generation_; }
    /// A fully white, opaque square on page 0 (sample its middle texel for solid colour).
    AtlasEntry WhiteRegion();
    /// The page limits this library packs to.
    const AtlasSettings& Settings() const { return settings_; }
    /// The names loaded so far (missing ones excluded), sorted.
    std::vector<std::string> LoadedNames() const;

  private:
    struct Loaded {
        SpriteSheet sheet;
        std::vector<FrameTrim> trims;  // one per frame
        std::vector<bool> opaque;      // one per frame
        int firstEntry = 0;            // atlas entry of frame 0; frames follow in order
    };
    void PackIfNeeded();

    std::filesystem::path dir_;
    AtlasSettings settings_;
    std::map<std::string, std::unique_ptr<Loaded>, std::less<>> sheets_;
    std::set<std::string, std::less<>> missing_;
    SpriteSheet placeholder_;
    FrameTrim placeholderTrim_;
    std::vector<Image> pages_;
    std::vector<AtlasEntry> entries_;
    int whiteEntry_ = 0;
    int placeholderEntry_ = 0;
    bool dirty_ = true;
    int generation_ = 0;
};

}  // namespace engine
