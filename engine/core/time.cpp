#include "engine/core/time.hpp"

#include <algorithm>

namespace engine {

int Time::BeginFrame(float unscaledSeconds) {
    unscaledDelta_ = std::clamp(unscaledSeconds, 0.0f, kMaxFrameDelta);
    frameDelta_ = unscaledDelta_ * timeScale_;
    unscaledTime_ += unscaledDelta_;
    scaledTime_ += frameDelta_;
    ++frameCount_;
    accumulator_ += frameDelta_;
    int steps = 0;
    // A small tolerance keeps 3 frames of 1/60 s from rounding to fewer steps than 0.05 s holds.
    while (accumulator_ + 1e-9 >= kFixedStep && steps < kMaxStepsPerFrame) {
        accumulator_ -= kFixedStep;
        ++steps;
    }
    if (steps == kMaxStepsPerFrame) accumulator_ = std::min<double>(accumulator_, kFixedStep);
    return steps;
}

}  // namespace engine
