// What the page tells the running game, from its own event handlers: a hidden or closed page
// may run no frame after them, so the game acts here at once rather than on its next frame.
#include "engine/platform/web/page_events.hpp"

#include <emscripten.h>

#include <cstdio>
#include <exception>

#include "engine/core/runtime.hpp"
#include "engine/input/window_cover.hpp"
#include "engine/ui/safe_area.hpp"

namespace engine {
namespace {

Runtime* told = nullptr;

// No caller to hand an exception to: one line, as an error in a frame gives.
template <class Act>
void Safely(Act act) {
    try {
        act();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tenthwave: %s\n", e.what());
    }
}

}  // namespace

void SendPageEventsTo(Runtime* runtime) {
    told = runtime;
}

}  // namespace engine

// The page was hidden (another tab, the phone's home screen) or is being closed or reloaded.
extern "C" EMSCRIPTEN_KEEPALIVE void tw_page_going_away(int closing) {
    engine::Runtime* runtime = engine::told;
    if (!runtime) return;
    engine::Safely([&] { runtime->NotifyAppGoingAway(closing ? "page closed" : "page hidden"); });
}

// The page's "turn your phone sideways" cover showed (1) or went (0).
extern "C" EMSCRIPTEN_KEEPALIVE void tw_page_covered(int covered) {
    engine::WindowCover* cover =
        engine::told ? engine::told->Service<engine::WindowCover>() : nullptr;
    if (!cover) return;
    engine::Safely([&] { cover->SetCovered(covered != 0); });
}

// The screen's safe-area insets (CSS env(safe-area-inset-*)), CSS pixels: at the start and
// whenever the page's size or the phone's turn changes.
extern "C" EMSCRIPTEN_KEEPALIVE void tw_page_safe_area(double left, double top, double right,
                                                       double bottom) {
    engine::SafeArea* safe = engine::told ? engine::told->Service<engine::SafeArea>() : nullptr;
    if (!safe) return;
    engine::Safely([&] {
        safe->SetWindowInsets({static_cast<float>(left), static_cast<float>(top),
                               static_cast<float>(right), static_cast<float>(bottom)});
    });
}
