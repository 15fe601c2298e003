// SdlPlatform: the last frame read back, as a picture and as a PNG file.
#include <SDL.h>

#include "engine/platform/png_file.hpp"
#include "engine/platform/sdl/sdl_platform.hpp"
#include "engine/platform/sdl/sdl_renderer.hpp"

namespace engine {

Image SdlPlatform::CaptureFrame(std::string* error) {
    if (collectedFrames_ == 0) {
        if (error) *error = "no frame was kept to draw";
        return {};
    }
    // Drawn again from the kept list and view (a window's back buffer is undefined after
    // presenting, and the scene may have changed since); headless, maybe for the first time.
    if (!Rasterize(error)) return {};
    Image frame(static_cast<int>(outputSize_.x), static_cast<int>(outputSize_.y));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, frame.rgba.data(),
                             frame.width * 4) != 0) {
        if (error) *error = std::string("cannot read the frame: ") + SDL_GetError();
        return {};
    }
    // Every pixel is opaque (the bars are black): a viewer should not show a checkerboard.
    for (Rgba& pixel : frame.rgba) {
        RgbaChannels c = UnpackRgba(pixel);
        pixel = PackRgba(c.r, c.g, c.b, 255);
    }
    return frame;
}

bool SdlPlatform::SaveScreenshot(const std::filesystem::path& file, std::string* error) {
    Image frame = CaptureFrame(error);
    if (frame.width == 0) return false;
    return WritePngFile(frame, file, error);
}

}  // namespace engine
