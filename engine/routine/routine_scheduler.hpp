#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"

namespace engine {

class Component;

/// Book-keeping of one started routine.
struct RoutineSlot {
    Routine::Handle handle;
    RoutineScheduler* scheduler = nullptr;
    const Component* owner = nullptr;
    double wakeAt = 0;             ///< scaled time (s) at which the wait ends
    long long notBeforeFrame = 0;  ///< the wait never ends before this frame
    bool cancelled = false;        ///< dropped: never resumed again, freed when safe
    bool running = false;          ///< inside resume() right now
};

/// Runs the routines of one scene. The scene advances its clock once per frame and resumes
/// the routines whose wait has ended after the frame ticks.
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    /// Takes the routine over for `owner` and runs it up to its first wait.
    void Start(Routine routine, const Component* owner);
    /// Drops every routine of `owner` (its object was deactivated or destroyed).
    void CancelOwnedBy(const Component* owner);
    /// Starts a new frame: `scaledDelta` seconds of scaled time have passed.
    void BeginFrame(double scaledDelta);
    /// Resumes every routine whose wait has ended, in the order they started waiting.
    void ResumeDue();

    double Now() const { return now_; }
    long long Frame() const { return frame_; }
    /// Number of routines that are started and not finished or dropped.
    std::size_t LiveCount() const;

  private:
    friend struct Wait;
    friend struct NextFrame;
    void Suspend(RoutineSlot* slot, double seconds);
    void Run(RoutineSlot* slot);
    void Sweep();

    std::vector<std::unique_ptr<RoutineSlot>> slots_;
    double now_ = 0;
    long long frame_ = 0;
    int resumeDepth_ = 0;
};

}  // namespace engine
