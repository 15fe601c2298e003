#include "engine/platform/png_file.hpp"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

bool WritePngFile(const Image& image, const std::filesystem::path& file, std::string* error) {
    // SDL only reads the pixels; the surface borrows them for the moment of writing.
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba*>(image.rgba.data()),
                                                           image.width, image.height, 32,
                                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        if (error) *error = std::string("cannot make a surface: ") + SDL_GetError();
        return false;
    }
    // Closed by hand: a write that fails only when the buffered bytes reach the disk (a full
    // disk, /dev/full) is reported by the close.
    SDL_RWops* out = SDL_RWFromFile(file.string().c_str(), "wb");
    bool ok = out != nullptr && IMG_SavePNG_RW(shot, out, 0) == 0;
    if (out && SDL_RWclose(out) != 0) ok = false;
    if (!ok && error) *error = "cannot write " + file.string() + ": " + SDL_GetError();
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace engine
