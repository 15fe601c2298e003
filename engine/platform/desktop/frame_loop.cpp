/*
 * Runs frames back to back until quit is requested or a step returns false.
 */
#include "engine/platform/frame_loop.hpp"

#include "engine/core/runtime.hpp"
#include "engine/platform/sdl/sdl_platform.hpp"

namespace engine {

void RunFrameLoop(Runtime& runtime, FrameStep step) {
    double last = SdlPlatform::WallSeconds();
    // The first step has no measured time, so it gets 1/60 s.
    float delta = 1.0f / 60.0f;
    while (!runtime.QuitRequested() && step(delta)) {
        const double now = SdlPlatform::WallSeconds();
        delta = static_cast<float>(now - last);
        last = now;
    }
}

bool HostPacesFrames() {
    return false;
}

bool ProgramCanEnd() {
    return true;
}

}  // namespace engine
