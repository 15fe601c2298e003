/*
 * Turns sheet names into drawable atlas regions. Find reads a sheet on first request and keeps it,
 * or remembers the name as unusable; a newly kept sheet only marks the atlas stale. The methods
 * that hand out regions or pages call PackIfNeeded first, which rebuilds the pages and entries
 * from all kept sheets in one go. Entry numbers therefore hold only until the next rebuild, while
 * sheet pointers stay good because each sheet sits in its own heap block.
 */
#include "engine/render/sprite_library.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/data/load_error.hpp"
#include "engine/data/sprite_text.hpp"

namespace engine {
namespace {

constexpr int kWhiteSide = 4;
constexpr int kPlaceholderSide = 16;
constexpr std::size_t kMaxNameLength = 128;

// Names come from scene data: a plain file name only, nothing that leaves the folder.
bool IsPlainName(std::string_view name) {
    // A leading dot rules out ".." as well as hidden files, the separators and colon rule out
    // other folders and drives, and an embedded zero could end the path early in a system call.
    return !name.empty() && name.size() <= kMaxNameLength && name.front() != '.' &&
           name.find_first_of("/\\:") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

SpriteSheet MakePlaceholder() {
    SpriteSheet sheet;
    sheet.name = "(missing)";
    sheet.fps = 0;
    sheet.frameWidth = kPlaceholderSide;
    sheet.frameHeight = kPlaceholderSide;
    Image image(kPlaceholderSide, kPlaceholderSide);
    for (int y = 0; y < kPlaceholderSide; ++y) {
        for (int x = 0; x < kPlaceholderSide; ++x) {
            // Squares of 4 pixels alternate: pixel (5, 0) gives 1 + 0, odd, so dark; pixel (5, 4)
            // gives 1 + 1, even, so bright.
            bool dark = ((x / 4) + (y / 4)) % 2 == 1;
            image.At(x, y) = dark ? PackRgba(90, 0, 90) : PackRgba(255, 0, 255);
        }
    }
    sheet.frames.push_back(std::move(image));
    return sheet;
}

FrameTrim TrimOf(const Image& image) {
    // The box starts inside out, so the first visible pixel sets all four edges. Visible columns 3
    // to 6 end as left 3 and width 6 - 3 + 1 = 4.
    int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (UnpackRgba(image.At(x, y)).a == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    // No visible pixel was met. The zero size makes Crop return an empty image.
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

Image Crop(const Image& image, const FrameTrim& trim) {
    Image out(trim.width, trim.height);
    for (int y = 0; y < trim.height; ++y) {
        for (int x = 0; x < trim.width; ++x) out.At(x, y) = image.At(trim.left + x, trim.top + y);
    }
    return out;
}

bool Opaque(const Image& image) {
    for (Rgba pixel : image.rgba) {
        if (UnpackRgba(pixel).a != 255) return false;
    }
    // An empty image has no pixel that could fail the test, yet must not count as opaque.
    return !image.rgba.empty();
}

}  // namespace

SpriteLibrary::SpriteLibrary(std::filesystem::path spritesDir, AtlasSettings settings)
    : dir_(std::move(spritesDir)),
      settings_(settings),
      placeholder_(MakePlaceholder()),
      placeholderTrim_{0, 0, kPlaceholderSide, kPlaceholderSide} {}

int SpriteLibrary::LoadAll() {
    std::error_code ec;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
        if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
    }
    // Directory order is unspecified; sorting makes loads and their warnings come in a repeatable
    // order.
    std::sort(names.begin(), names.end());
    int loaded = 0;
    for (const std::string& name : names) {
        if (Find(name)) ++loaded;
    }
    return loaded;
}

const SpriteSheet* SpriteLibrary::Find(std::string_view name) {
    if (auto it = sheets_.find(name); it != sheets_.end()) return &it->second->sheet;
    // A failed name is not tried again, so a file added later goes unnoticed by this library.
    if (missing_.contains(name)) return nullptr;
    std::string why;
    if (!IsPlainName(name)) {
        why = "not a plain file name";
    } else {
        std::filesystem::path file = dir_ / (std::string(name) + ".txt");
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) {
            why = "no file " + file.string();
        } else {
            try {
                auto loaded = std::make_unique<Loaded>();
                loaded->sheet = LoadSpriteSheet(file);
                // The packer refuses frames larger than a page; find out now, not at pack time.
                if (loaded->sheet.frameWidth > settings_.maxPageWidth ||
                    loaded->sheet.frameHeight > settings_.maxPageHeight) {
                    throw LoadError(file.string() + ": frames larger than an atlas page");
                }
                // Taken before the move: the map takes over the pointer, not the sheet itself, so
                // this address stays valid.
                const SpriteSheet* sheet = &loaded->sheet;
                sheets_.emplace(std::string(name), std::move(loaded));
                dirty_ = true;
                return sheet;
            } catch (const LoadError& e) {
                why = e.what();
            }
        }
    }
    std::string shown(name.substr(0, kMaxNameLength));
    Warn("Sprite sheet '" + shown + "' drawn as a placeholder: " + why);
    missing_.emplace(name);
    return nullptr;
}

SpriteFrameRef SpriteLibrary::Frame(std::string_view name, int frame) {
    // Find has to come first: it may load a sheet, and the pack that follows gives that sheet its
    // entries.
    const SpriteSheet* sheet = Find(name);
    PackIfNeeded();
    if (!sheet) {
        return {&placeholder_, entries_[static_cast<std::size_t>(placeholderEntry_)],
                placeholderTrim_, true, true};
    }
    const Loaded& loaded = *sheets_.find(name)->second;
    const int count = static_cast<int>(sheet->frames.size());
    // The remainder keeps the sign of `frame`, hence the correction: with 4 frames, 5 becomes 1,
    // and -1 stays -1 until 4 is added, giving 3.
    int index = frame % count;
    if (index < 0) index += count;
    const auto i = static_cast<std::size_t>(index);
    return {sheet, entries_[static_cast<std::size_t>(loaded.firstEntry) + i], loaded.trims[i],
            loaded.opaque[i], false};
}

const std::vector<Image>& SpriteLibrary::Pages() {
    PackIfNeeded();
    return pages_;
}

AtlasEntry SpriteLibrary::WhiteRegion() {
    PackIfNeeded();
    return entries_[static_cast<std::size_t>(whiteEntry_)];
}

std::vector<std::string> SpriteLibrary::LoadedNames() const {
    std::vector<std::string> names;
    names.reserve(sheets_.size());
    for (const auto& [name, loaded] : sheets_) names.push_back(name);
    return names;
}

void SpriteLibrary::PackIfNeeded() {
    // The flag starts out true, so the first call packs the white square and the placeholder even
    // with no sheet loaded.
    if (!dirty_) return;
    AtlasPacker packer(settings_);
    whiteEntry_ = packer.Add(Image(kWhiteSide, kWhiteSide, PackRgba(255, 255, 255)), "white");
    placeholderEntry_ = packer.Add(placeholder_.frames[0], "placeholder");
    for (auto& [name, loaded] : sheets_) {
        // Frame adds a frame index to this number, so a sheet's frames must be added back to back
        // with none skipped, not even a fully transparent one.
        loaded->firstEntry = packer.Count();
        loaded->trims.clear();
        loaded->opaque.clear();
        for (std::size_t i = 0; i < loaded->sheet.frames.size(); ++i) {
            const Image& frame = loaded->sheet.frames[i];
            FrameTrim trim = TrimOf(frame);
            Image kept = Crop(frame, trim);
            loaded->trims.push_back(trim);
            // Judged after cropping, so clear margins do not count against a frame, and before the
            // move below gives the image away.
            loaded->opaque.push_back(Opaque(kept));
            packer.Add(std::move(kept), name + "#" + std::to_string(i));
        }
    }
    Atlas atlas = packer.Pack();
    pages_ = std::move(atlas.pages);
    entries_ = std::move(atlas.entries);
    dirty_ = false;
    ++generation_;
}

}  // namespace engine
