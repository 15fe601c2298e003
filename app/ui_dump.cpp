/*
 * Turns the active scene, or just a screen size when there is none, into a JSON document and
 * writes it as text. Both public functions end in the same Write helper, so the file from before
 * the run and the final one share encoding and error reporting.
 */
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
    // Rounded to whole pixels, halves away from zero: 1279.5 becomes 1280.
    doc["screen"] = {std::lround(screen.x), std::lround(screen.y)};
    // An explicit array, so that an empty list is written as [] and not null.
    doc["widgets"] = nlohmann::ordered_json::array();
    return doc;
}

bool Write(const std::filesystem::path& file, const nlohmann::ordered_json& doc,
           std::string* error) {
    const std::string text = doc.dump(1) + "\n";
    // The span only borrows the characters of `text`, which must live until the write returns.
    std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                        text.size());
    return engine::WriteFileAtomically(file, bytes, engine::KeepBackup::No, error);
}

}  // namespace

bool WriteUiDump(const std::filesystem::path& file, engine::Runtime& runtime,
                 engine::SdlPlatform& platform, std::string* error) {
    engine::Scene* scene = runtime.ActiveScene();
    // A headless run that drew nothing has opened no font yet: the dump opens one of its own.
    std::unique_ptr<engine::TextSystem> own;
    engine::TextSystem* text = platform.Text();
    if (!text) {
        own = engine::TextSystem::Open();
        text = own.get();
    }
    // Stays empty when no text system could be had. Otherwise it holds a bare pointer, possibly
    // into `own`, so it must not outlive this function.
    engine::TextMeasure measure;
    if (text) {
        measure = [text](std::string_view words, engine::FontFace face, int pixelSize) {
            return text->Measure(words, face, pixelSize);
        };
    }
    return Write(
        file,
        scene ? engine::DumpInterface(*scene, platform.OutputSize(), platform.View(), measure)
              : NoWidgets(platform.OutputSize()),
        error);
}

bool WriteEmptyUiDump(const std::filesystem::path& file, int width, int height,
                      std::string* error) {
    return Write(file, NoWidgets({static_cast<float>(width), static_cast<float>(height)}), error);
}

}  // namespace app
