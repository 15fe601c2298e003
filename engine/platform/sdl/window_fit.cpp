#include "engine/platform/sdl/window_fit.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

WindowSize FitWindow(WindowSize wanted, WindowSize usable) {
    if (usable.width <= 0 || usable.height <= 0) return wanted;
    if (wanted.width <= usable.width && wanted.height <= usable.height) return wanted;
    const double scale = std::min(static_cast<double>(usable.width) / wanted.width,
                                  static_cast<double>(usable.height) / wanted.height);
    // Rounded down: a pixel too many hangs off the edge again.
    return {std::max(1, static_cast<int>(std::floor(wanted.width * scale))),
            std::max(1, static_cast<int>(std::floor(wanted.height * scale)))};
}

}  // namespace engine
