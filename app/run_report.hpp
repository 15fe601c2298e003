#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/runtime.hpp"

namespace app {

/// --report-every SECONDS (headless): every that many seconds of frames one line on standard
/// output,
///
///     report t=60.0 scene=Level01 frames=3600 objects=812 rss_kb=91234 frame_ms_p50=0.61
///         frame_ms_p99=2.35
///
/// (one line): the frames' time, the active scene, frames run, objects in the scene, resident
/// memory (-1 where the system does not say) and the 50th and 99th percentile of the frame
/// times of the interval, in milliseconds of the wall clock. At every scene start it logs
/// "Scene <name>", which tells a reader of the log where each level began.
class RunReport {
  public:
    /// `framesPerReport`: how many frames make one interval (at least 1).
    RunReport(long long framesPerReport, std::FILE* out);
    /// An interval of `wallSecondsPerReport` seconds of the frames' own wall-clock time.
    static RunReport EveryWallSeconds(double wallSecondsPerReport, std::FILE* out);

    /// After each frame, with the wall-clock seconds it took.
    void FrameDone(engine::Runtime& runtime, double frameSeconds);

    /// At the end of the run: the line of the interval begun since the last one, if any frame
    /// ran in it (a run ended by the wall clock seldom ends on an interval's last frame).
    void Finish(engine::Runtime& runtime);

    /// The report line of the interval just ended (what FrameDone prints).
    std::string Line(engine::Runtime& runtime) const;
    /// The frame time below which `part` of the interval's frames lie (nearest rank, to the
    /// 10 µs step above it; the longest frame when it falls beyond 100 ms), 0 with no frames.
    double PercentileSeconds(double part) const;

  private:
    long long framesPerReport_;
    std::FILE* out_;
    long long sceneLoads_ = 0;
    // Frame times of the interval by 10 µs steps up to 100 ms (the last step holds the longer
    // ones): a wall minute of a fast headless run is over a million frames, which a list of
    // every time would hold in memory.
    static constexpr double kStepSeconds = 1e-5;
    std::vector<std::uint32_t> frameSteps_ = std::vector<std::uint32_t>(10000);
    std::uint64_t framesInInterval_ = 0;
    double longestFrame_ = 0;
    double wallSecondsPerReport_ = 0;  // > 0: intervals of wall time, not of frames
    double wallSecondsSinceReport_ = 0;
};

}  // namespace app
