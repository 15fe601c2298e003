/*
 * Keeps started coroutines in slots and resumes them when their waits end. An awaited Wait or
 * NextFrame finds its slot through the promise and records there when it may go on. BeginFrame
 * must move time and frame number on before ResumeDue looks for due slots. Finished and dropped
 * routines are only marked, and Sweep frees them once no routine is being resumed.
 */
#include "engine/routine/routine_scheduler.hpp"

#include <algorithm>

namespace engine {

void Wait::await_suspend(Routine::Handle handle) const {
    RoutineSlot* slot = handle.promise().slot;
    slot->scheduler->Suspend(slot, seconds);
}

void NextFrame::await_suspend(Routine::Handle handle) const {
    RoutineSlot* slot = handle.promise().slot;
    slot->scheduler->Suspend(slot, 0);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& slot : slots_) {
        // A handle does not free its coroutine when it goes away, so unfinished ones are destroyed
        // here.
        if (slot->handle) slot->handle.destroy();
    }
}

void RoutineScheduler::Start(Routine routine, const Component* owner) {
    auto slot = std::make_unique<RoutineSlot>();
    slot->handle = routine.Release();
    if (!slot->handle) return;
    slot->scheduler = this;
    slot->owner = owner;
    // Must be set before the first resume, since the first wait looks the slot up here.
    slot->handle.promise().slot = slot.get();
    RoutineSlot* raw = slot.get();
    // Stored before running, because the body may itself start routines. The list may then
    // reallocate, but `raw` stays valid as slots live on the heap.
    slots_.push_back(std::move(slot));
    Run(raw);
}

void RoutineScheduler::Suspend(RoutineSlot* slot, double seconds) {
    // At time 10 in frame 7, a wait of 0.5 ends at 10.5 and no earlier than frame 8. Negative
    // waits count as 0.
    slot->wakeAt = now_ + std::max(0.0, seconds);
    slot->notBeforeFrame = frame_ + 1;
}

void RoutineScheduler::Run(RoutineSlot* slot) {
    slot->running = true;
    ++resumeDepth_;
    struct Guard {
        RoutineSlot* slot;
        int& depth;
        // A destructor, so the marks are also reset when an exception leaves resume().
        ~Guard() {
            slot->running = false;
            --depth;
        }
    } guard{slot, resumeDepth_};
    slot->handle.resume();
    if (slot->handle.done()) slot->cancelled = true;
}

void RoutineScheduler::CancelOwnedBy(const Component* owner) {
    for (auto& slot : slots_) {
        // Only marked: the routine may be the one running now, and a coroutine must not be
        // destroyed while it runs.
        if (slot->owner == owner) slot->cancelled = true;
    }
}

void RoutineScheduler::BeginFrame(double scaledDelta) {
    now_ += scaledDelta;
    ++frame_;
}

void RoutineScheduler::ResumeDue() {
    // Routines started while this pass runs are appended and first waited on in this frame,
    // so their wait cannot end before the next frame: a size snapshot is enough.
    const std::size_t count = slots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineSlot* slot = slots_[i].get();
        // A routine still inside resume() must not be resumed again by a nested pass.
        if (slot->cancelled || slot->running) continue;
        if (frame_ < slot->notBeforeFrame || now_ < slot->wakeAt) continue;
        Run(slot);
    }
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (resumeDepth_ > 0) return;
    auto dead = std::remove_if(slots_.begin(), slots_.end(), [](const auto& slot) {
        if (!slot->cancelled) return false;
        slot->handle.destroy();
        return true;
    });
    slots_.erase(dead, slots_.end());
}

std::size_t RoutineScheduler::LiveCount() const {
    return static_cast<std::size_t>(std::count_if(
        slots_.begin(), slots_.end(), [](const auto& slot) { return !slot->cancelled; }));
}

}  // namespace engine
