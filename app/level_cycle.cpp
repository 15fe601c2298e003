/*
 * Steps through a list of scenes by comparing the active scene's name with the level due, once
 * before each frame. Seeing the level active arms the step to the next one; until then the same
 * level is requested again.
 */
#include "app/level_cycle.hpp"

#include "engine/core/log.hpp"

namespace app {

// The list must not be empty: BeforeFrame indexes it and divides by its size.
LevelCycle::LevelCycle(std::vector<std::string> levels) : levels_(std::move(levels)) {}

void LevelCycle::BeforeFrame(engine::Runtime& runtime) {
    engine::Scene* scene = runtime.ActiveScene();
    const std::string name = scene ? scene->Name() : std::string();
    if (name == levels_[current_]) {
        arrived_ = true;
        return;
    }
    if (arrived_) {
        // With levels A,B and the menu active after A, index 0 becomes 1 and B is requested; after
        // B, (1 + 1) % 2 leads back to A.
        current_ = (current_ + 1) % levels_.size();
        arrived_ = name == levels_[current_];
        if (arrived_) return;  // the game went to the next level by itself
        engine::Log("Levels: next " + levels_[current_]);
    }
    runtime.RequestSceneLoad(levels_[current_]);
}

std::vector<std::string> SplitLevelList(const std::string& list) {
    std::vector<std::string> names;
    for (std::size_t start = 0;;) {
        const std::size_t comma = list.find(',', start);
        std::string name = list.substr(start, comma == std::string::npos ? comma : comma - start);
        // An empty piece rejects the whole list, so "A,,B", "A," and "" all give an empty result.
        if (name.empty()) return {};
        names.push_back(std::move(name));
        if (comma == std::string::npos) return names;
        start = comma + 1;
    }
}

}  // namespace app
