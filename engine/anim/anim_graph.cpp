/*
 * Looks up a graph's states and parameters by linear scan, turning a name into the index the
 * controller works with, or -1 without a match.
 */
#include "engine/anim/anim_graph.hpp"

namespace engine {

int AnimGraph::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

int AnimGraph::FindParameter(std::string_view parameterName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
