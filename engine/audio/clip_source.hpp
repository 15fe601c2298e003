#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/audio/pcm_clip.hpp"

namespace engine {

/// The samples of one clip, made when something first needs them. Synthesis is most of the
/// cost of loading a scene, and a device that only records what is played (headless runs,
/// tests) needs a clip's length but never its samples; so the length is known from the start
/// and the samples are made on first use, in the caller's thread or on a worker that
/// Prepare() started. Either way they are the same samples: `make` must depend on nothing but
/// what it holds. Safe to use from several threads at once.
class ClipSource {
  public:
    using Make = std::function<PcmClip()>;

    /// A clip of `sampleCount` samples at `sampleRate`, made by `make` on first use. `make`
    /// must give exactly that many samples (the devices plan with the length beforehand).
    ClipSource(std::size_t sampleCount, Make make, int sampleRate = kClipSampleRate);
    /// A clip whose samples are already there.
    explicit ClipSource(std::shared_ptr<const PcmClip> ready);
    /// Waits for a synthesis the worker is doing.
    ~ClipSource();
    ClipSource(const ClipSource&) = delete;
    ClipSource& operator=(const ClipSource&) = delete;

    /// Samples in the clip, known before it is synthesized.
    std::size_t SampleCount() const { return sampleCount_; }
    int SampleRate() const { return sampleRate_; }
    /// Length in seconds, known before it is synthesized.
    double Seconds() const {
        return sampleRate_ > 0 ? static_cast<double>(sampleCount_) / sampleRate_ : 0.0;
    }

    /// Whether the samples are made (Samples() returns at once).
    bool Ready() const;
    /// Whether a worker is making them now.
    bool InProgress() const;
    /// Whether they were ever synthesized here (false for a clip made ready).
    bool Synthesized() const;

    /// Starts making the samples on a worker thread and returns at once; does nothing when
    /// they are made or being made. Where no thread can be started (a browser build without
    /// threads) it does nothing either, and the first Samples() makes them.
    void Prepare();
    /// The samples: made now in this thread when nobody began them, waited for when the
    /// worker is at it (and made here after all if the worker failed). Throws what the
    /// synthesis in this thread threw.
    const PcmClip& Samples();

  private:
    enum class State { Waiting, Working, Done };

    void Run();

    std::size_t sampleCount_;
    int sampleRate_;
    mutable std::mutex mutex_;
    std::condition_variable done_;
    State state_ = State::Waiting;
    bool synthesized_ = false;
    Make make_;
    std::shared_ptr<const PcmClip> pcm_;
    std::thread worker_;  // last: joined before the rest goes
};

}  // namespace engine
