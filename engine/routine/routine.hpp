#pragma once

#include <coroutine>
#include <utility>

namespace engine {

class RoutineScheduler;
struct RoutineSlot;

/// A delayed routine: a coroutine that runs in steps separated by waits of scaled game time.
///
///     Routine SpawnDelay() { co_await Wait(spawnDelay); Spawn(); StartRoutine(SpawnDelay()); }
///
/// A Routine does nothing until it is handed to Component::StartRoutine, which runs it at once
/// up to its first wait. From then on it belongs to that component and is dropped, never to
/// resume, when the component's object is deactivated or destroyed. Take parameters by value:
/// a routine outlives the call that created it.
class [[nodiscard]] Routine {
  public:
    struct promise_type {
        RoutineSlot* slot = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// Hands the coroutine over to a scheduler (Component::StartRoutine does this).
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

/// Awaitable: resumes once `seconds` of scaled game time have passed, at the earliest in the
/// next frame (so Wait(0) always yields one frame). Stands still while the time scale is 0.
struct Wait {
    explicit Wait(float seconds_) : seconds(seconds_) {}
    float seconds;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

/// Awaitable: resumes in the next frame's routine step, whatever the time scale.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
