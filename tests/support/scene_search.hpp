#pragma once

// Searches of a scene's object tree that a test needs beside the engine's own (which see only
// active objects): these find hidden panels and texts too.
#include <string>
#include <vector>

#include "engine/core/scene_object.hpp"

namespace game::testing {

/// The first object named `name` at or below `root`, active or not; null when there is none.
inline engine::SceneObject* Descendant(engine::SceneObject* root, const std::string& name) {
    if (root->Name() == name) return root;
    for (engine::SceneObject* child : root->Children()) {
        if (engine::SceneObject* found = Descendant(child, name)) return found;
    }
    return nullptr;
}

/// Appends every object tagged `tag` at or below `root`, active or not, to `out`.
inline void Tagged(engine::SceneObject* root, const std::string& tag,
                   std::vector<engine::SceneObject*>& out) {
    if (root->Tag() == tag) out.push_back(root);
    for (engine::SceneObject* child : root->Children()) Tagged(child, tag, out);
}

}  // namespace game::testing
