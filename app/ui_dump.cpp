#include "app/ui_dump.hpp"

#include <cmath>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/runtime.hpp"
#include "engine/platform/sdl/sdl_platform.hpp"
#include "engine/platform/sdl/text_system.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/ui/interface_dump.hpp"

namespace app {

namespace {

nlohmann::ordered_json NoWidgets(engine::Vec2 screen) {
    nlohmann::ordered_json doc;
    doc["screen"] = {std::lround(screen.x), std::lround(screen.y)};
    doc["widgets"] = nlohmann::ordered_json::array();
    return doc;
}

bool Write(const std::filesystem::path& file, const nlohmann::ordered_json& doc,
           std::string* error) {
    const std::string text = doc.dump(1) + "\n";
    std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                        text.size());
    return engine::WriteFileAtomically(file, bytes, engine::KeepBackup::No, error);
}

}  // namespace

bool WriteUiDump(const std::filesystem::path& file, engine::Runtime& runtime,
                 const engine::SdlPlatform& platform, std::string* error) {
    engine::Scene* scene = runtime.ActiveScene();
    if (!scene) return Write(file, NoWidgets(platform.OutputSize()), error);
    // A font of its own: a headless run that drew nothing has none open, and the drawing
    // one's glyph cache is not to be disturbed.
    std::unique_ptr<engine::TextSystem> text = engine::TextSystem::Open();
    engine::TextMeasure measure;
    if (text) {
        measure = [&text](std::string_view words, engine::FontFace face, int pixelSize) {
            const engine::TextExtent extent = text->Extent(words, face, pixelSize);
            return engine::Vec2{static_cast<float>(extent.width),
                                static_cast<float>(extent.height)};
        };
    }
    return Write(file,
                 engine::DumpInterface(*scene, platform.OutputSize(), platform.View(), measure),
                 error);
}

bool WriteEmptyUiDump(const std::filesystem::path& file, int width, int height,
                      std::string* error) {
    return Write(file, NoWidgets({static_cast<float>(width), static_cast<float>(height)}), error);
}

}  // namespace app
