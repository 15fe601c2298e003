#pragma once

#include <filesystem>
#include <string>

#include "engine/data/image.hpp"

namespace engine {

/// Writes `image` as a PNG file; false with `error` set on failure. The browser build has no
/// PNG writer (its screenshots are the browser's own) and always fails with one line.
bool WritePngFile(const Image& image, const std::filesystem::path& file, std::string* error);

}  // namespace engine
