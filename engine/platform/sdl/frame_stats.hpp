#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace engine {

/// What the debug overlay and --stats report: frame times over the last frames and the
/// counts of the last drawn frame.
struct FrameFigures {
    double fps = 0;       ///< frames per second over the window of frames kept
    double frameP50 = 0;  ///< milliseconds from one frame's start to the next
    double frameP90 = 0;
    double frameP99 = 0;
    double workP50 = 0;  ///< milliseconds a frame took before presenting (no vsync wait)
    double workP90 = 0;
    double workP99 = 0;
    long long frames = 0;     ///< frames counted since the start
    std::size_t objects = 0;  ///< scene objects now
    int bodies = -1;          ///< physics bodies now; -1 when the scene has no physics
    int drawCalls = 0;        ///< geometry submissions of the last drawn frame
    double prepareMs = 0;     ///< last drawn frame: building batches, milliseconds
    double submitMs = 0;      ///< last drawn frame: SDL drawing them, milliseconds
    int drawItems = 0;        ///< draw-list items of the last drawn frame
    /// Pictures rasterized so far, a screenshot's included (0 for a headless run that draws
    /// nothing).
    long long drawn = 0;

    /// Lines for the overlay and the exit report.
    std::string Format() const;
};

/// Frame-time samples of the last kWindow frames, with percentiles. Fed by the platform
/// layer from its wall clock; the simulation never sees these numbers.
class FrameStats {
  public:
    static constexpr std::size_t kWindow = 300;

    /// One frame: seconds from its start to the next frame's start, and seconds of work.
    void Add(double frameSeconds, double workSeconds);
    /// How many samples are held (at most kWindow).
    std::size_t Count() const { return count_; }
    long long Total() const { return total_; }
    /// Fills the time figures of `out` (milliseconds; fps from the mean frame time).
    void Fill(FrameFigures& out) const;

    /// The p-th percentile (0..100) of `values`, nearest rank; 0 for none.
    static double Percentile(const double* values, std::size_t count, double p);

  private:
    std::array<double, kWindow> frame_{};
    std::array<double, kWindow> work_{};
    std::size_t next_ = 0;
    std::size_t count_ = 0;
    long long total_ = 0;
};

}  // namespace engine
