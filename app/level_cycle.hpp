#pragma once

#include <string>
#include <vector>

#include "engine/core/runtime.hpp"

namespace app {

/// --levels A,B,...: plays the listed scenes in turn in one run. While the game stays in the
/// level it is playing (a restart reloads it) nothing happens; once it goes to a scene of
/// another name (the menu after the level's end, say), the next level of the list is loaded
/// instead, and after the last the first again. The run starts in the first.
class LevelCycle : public engine::FrameHook {
  public:
    explicit LevelCycle(std::vector<std::string> levels);

    /// Asks for the level due when the active scene is not it; runs before the frame's input
    /// is read, so the change happens at the end of this frame.
    void BeforeFrame(engine::Runtime& runtime) override;

    const std::string& Current() const { return levels_[current_]; }

  private:
    std::vector<std::string> levels_;
    std::size_t current_ = 0;
    bool arrived_ = false;  // the current level has been seen active
};

/// The names of a --levels list ("Level01,Level02"); empty when it holds an empty name.
std::vector<std::string> SplitLevelList(const std::string& list);

}  // namespace app
