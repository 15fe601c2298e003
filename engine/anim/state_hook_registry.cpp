#include "engine/anim/state_hook_registry.hpp"

#include <stdexcept>

namespace engine {

StateHookRegistry& StateHookRegistry::Global() {
    static StateHookRegistry registry;
    return registry;
}

void StateHookRegistry::AddType(StateHookType type) {
    auto existing = types_.find(type.name);
    if (existing != types_.end()) {
        // The same class twice (several test fixtures) is harmless.
        if (existing->second.type == type.type) return;
        throw std::logic_error("two hook classes registered as " + type.name);
    }
    std::string name = type.name;
    types_.emplace(std::move(name), std::move(type));
}

const StateHookType* StateHookRegistry::Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

std::unique_ptr<StateHook> StateHookEntry::Create() const {
    std::unique_ptr<StateHook> hook = type->create();
    // Graph files name no scene objects, so there are no instance links to resolve.
    static const std::vector<SceneObject*> kNoNodes;
    InstanceLinks links{kNoNodes};
    for (const auto& set : fields) set(*hook, links);
    return hook;
}

}  // namespace engine
