#pragma once

namespace engine {

/// A window's size in screen coordinates.
struct WindowSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

/// The size to open a window asked for at `wanted` on a display whose usable area (less
/// task bars and docks) is `usable`: the size asked for where it fits, else the same shape
/// shrunk until it does, so no part of it hangs off the display. A display that tells no
/// usable area (zero) leaves the size as asked.
WindowSize FitWindow(WindowSize wanted, WindowSize usable);

}  // namespace engine
