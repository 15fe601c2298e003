#pragma once

#include <functional>

namespace engine {

class Runtime;

/// One displayed frame: given the seconds since the previous one (1/60 for the first),
/// runs it and returns whether another should follow.
using FrameStep = std::function<bool(float delta)>;

/// Runs frames until `step` returns false or the runtime is asked to quit. On the desktop a
/// plain loop that returns when done. In the browser the frames run from the browser's
/// animation callback, so this hands the loop over and never returns: the caller's locals stay
/// alive for as long as the page runs.
void RunFrameLoop(Runtime& runtime, FrameStep step);

/// Whether the host paces frames itself (the browser's animation callback), so the platform
/// never waits between frames.
bool HostPacesFrames();

/// Whether the program can end by itself: not in a page, which stays open with its last frame.
bool ProgramCanEnd();

}  // namespace engine
