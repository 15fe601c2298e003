#pragma once

namespace engine {

/// Game time. Physics runs in fixed steps; frame ticks see the scaled frame delta. The time
/// scale is global and kept across scene loads: 0 stops the physics steps and the routines'
/// waits while frame ticks go on with a delta of 0 (the game's pause).
class Time {
  public:
    /// Length of one physics step in seconds.
    static constexpr float kFixedStep = 0.02f;
    /// At most this many physics steps per frame; a longer frame loses the rest of its time.
    static constexpr int kMaxStepsPerFrame = 8;
    /// A frame longer than this (seconds, unscaled) counts as this long (a stall, a debugger).
    static constexpr float kMaxFrameDelta = 0.25f;

    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    /// Delta of the tick being run (scaled): the fixed step in physics ticks, else the frame's.
    float DeltaTime() const { return inPhysics_ ? kFixedStep : frameDelta_; }
    /// The frame's delta before scaling (seconds).
    float UnscaledDeltaTime() const { return unscaledDelta_; }
    /// Seconds of scaled time since the runtime started.
    double ScaledTime() const { return scaledTime_; }
    /// Seconds of unscaled time since the runtime started.
    double UnscaledTime() const { return unscaledTime_; }
    /// Frames begun since the runtime started (the first frame is 1).
    long long FrameCount() const { return frameCount_; }

    /// Starts a frame of `unscaledSeconds`; returns how many physics steps it runs.
    int BeginFrame(float unscaledSeconds);
    /// Marks the physics phase (DeltaTime() reads the fixed step inside it).
    void SetInPhysics(bool inPhysics) { inPhysics_ = inPhysics; }
    /// The scaled delta of the current frame.
    float FrameDelta() const { return frameDelta_; }

  private:
    float timeScale_ = 1;
    float frameDelta_ = 0;
    float unscaledDelta_ = 0;
    double scaledTime_ = 0;
    double unscaledTime_ = 0;
    double accumulator_ = 0;
    long long frameCount_ = 0;
    bool inPhysics_ = false;
};

}  // namespace engine
