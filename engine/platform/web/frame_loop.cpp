#include "engine/platform/frame_loop.hpp"

#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <utility>

#include "engine/core/runtime.hpp"
#include "engine/platform/web/page_events.hpp"
#include "engine/platform/web/page_state.hpp"

// page/library.js: calling it links in the Emscripten library functions SDL's browser code
// needs.
extern "C" void tw_sdl_support();

namespace engine {
namespace {

struct Loop {
    Runtime* runtime = nullptr;
    FrameStep step;
    double last = -1;
};

Loop& TheLoop() {
    static Loop loop;
    return loop;
}

void Stop(Loop& loop) {
    emscripten_cancel_main_loop();
    loop.step = nullptr;
    PageState::Instance().SetRuntime(nullptr);
    SendPageEventsTo(nullptr);
}

// One animation frame of the browser. An exception here has no caller to go to (the runner's
// handlers are gone with the start of the loop): it prints its one line and stops the game.
void OneFrame(void* arg) {
    Loop& loop = *static_cast<Loop*>(arg);
    if (!loop.step) return;
    const double now = emscripten_get_now() / 1000.0;
    const float delta = loop.last < 0 ? 1.0f / 60.0f : static_cast<float>(now - loop.last);
    loop.last = now;
    try {
        const bool more = loop.step(delta);
        PageState::Instance().AddFrameWork(emscripten_get_now() / 1000.0 - now);
        if (!more || loop.runtime->QuitRequested()) Stop(loop);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tenthwave: %s\n", e.what());
        Stop(loop);
    }
}

}  // namespace

void RunFrameLoop(Runtime& runtime, FrameStep step) {
    tw_sdl_support();
    Loop& loop = TheLoop();
    loop.runtime = &runtime;
    loop.step = std::move(step);
    PageState::Instance().SetRuntime(&runtime);
    SendPageEventsTo(&runtime);
    // 0 frames a second: the browser's animation callback, in step with the display. The
    // last argument leaves this function without unwinding it.
    emscripten_set_main_loop_arg(OneFrame, &loop, 0, 1);
}

bool HostPacesFrames() {
    return true;
}

bool ProgramCanEnd() {
    return false;
}

}  // namespace engine
