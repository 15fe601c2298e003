/*
 * Runs a clip's synthesis until it succeeds once, either on a worker thread or in the thread that
 * asks for the samples. Both ways go through state_, guarded by mutex_: whoever moves it from
 * Waiting to Working has make_ to itself and calls it unlocked, so state queries don't block
 * meanwhile. Success ends in Done, failure returns to Waiting, and both wake waiters through
 * done_.
 */
#include "engine/audio/clip_source.hpp"

#include <system_error>
#include <utility>

namespace engine {

ClipSource::ClipSource(std::size_t sampleCount, Make make, int sampleRate)
    : sampleCount_(sampleCount), sampleRate_(sampleRate), make_(std::move(make)) {}

// Members are set in declaration order, so length and rate are read before `ready` is moved into
// pcm_. A null pointer becomes an empty clip that counts as done.
ClipSource::ClipSource(std::shared_ptr<const PcmClip> ready)
    : sampleCount_(ready ? ready->samples.size() : 0),
      sampleRate_(ready ? ready->sampleRate : kClipSampleRate),
      state_(State::Done),
      pcm_(ready ? std::move(ready) : std::make_shared<const PcmClip>()) {}

ClipSource::~ClipSource() {
    if (worker_.joinable()) worker_.join();
}

bool ClipSource::Ready() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Done;
}

bool ClipSource::InProgress() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Working;
}

bool ClipSource::Synthesized() const {
    std::lock_guard lock(mutex_);
    return synthesized_;
}

void ClipSource::Prepare() {
    // Holding the lock through the join can't deadlock: a worker that has set Waiting doesn't take
    // the mutex again.
    std::lock_guard lock(mutex_);
    if (state_ != State::Waiting) return;
    // A worker that failed before has finished; its thread is joined before another starts.
    if (worker_.joinable()) worker_.join();
    state_ = State::Working;
    try {
        worker_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        state_ = State::Waiting;
    }
}

void ClipSource::Run() {
    try {
        auto made = std::make_shared<const PcmClip>(make_());
        std::lock_guard lock(mutex_);
        pcm_ = std::move(made);
        make_ = nullptr;
        synthesized_ = true;
        state_ = State::Done;
    } catch (...) {
        // Made again in the caller's thread by the first Samples(), where a failure can be
        // reported.
        std::lock_guard lock(mutex_);
        state_ = State::Waiting;
    }
    done_.notify_all();
}

const PcmClip& ClipSource::Samples() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return state_ != State::Working; });
    // The reference stays valid as long as this object, since pcm_ isn't replaced after Done.
    if (state_ == State::Done) return *pcm_;
    state_ = State::Working;
    lock.unlock();
    std::shared_ptr<const PcmClip> made;
    try {
        made = std::make_shared<const PcmClip>(make_());
    } catch (...) {
        lock.lock();
        state_ = State::Waiting;
        done_.notify_all();
        throw;
    }
    lock.lock();
    pcm_ = std::move(made);
    make_ = nullptr;
    synthesized_ = true;
    state_ = State::Done;
    done_.notify_all();  // for a caller in another thread that waited meanwhile
    return *pcm_;
}

}  // namespace engine
