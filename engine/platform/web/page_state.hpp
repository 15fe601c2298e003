#pragma once

#include <array>
#include <string>

namespace engine {

class Runtime;

/// What the page (and its browser test) can ask the running game, through the exported
/// tw_page_state(tag, names): the scene, the frame count, the time scale, the world position
/// of the first active object with the tag, the active objects counted by name, where the
/// interface objects of the comma-separated names stand (centre and size as fractions of the
/// view, from its top left, with a label's text and a slider's value), and the
/// frame work times.
class PageState {
  public:
    static PageState& Instance();

    /// The runtime the frame loop runs; null once it stopped.
    void SetRuntime(Runtime* runtime) { runtime_ = runtime; }
    /// Seconds one frame took from its start to its end (the browser's wait not included).
    void AddFrameWork(double seconds);
    /// The state as one JSON object.
    std::string Json(const std::string& tag, const std::string& names) const;

    /// Frames whose work times are kept.
    static constexpr int kWindow = 600;

  private:
    Runtime* runtime_ = nullptr;
    std::array<double, kWindow> work_{};
    long long workCount_ = 0;
};

}  // namespace engine
