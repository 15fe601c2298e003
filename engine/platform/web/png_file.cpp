/*
 * Satisfies the PNG writing interface in the browser build by always reporting failure.
 */
#include "engine/platform/png_file.hpp"

namespace engine {

bool WritePngFile(const Image& /*image*/, const std::filesystem::path& file, std::string* error) {
    if (error) *error = "cannot write " + file.string() + ": the browser build writes no PNG files";
    return false;
}

}  // namespace engine
