#include "engine/data/component_registry.hpp"

#include <stdexcept>

#include "engine/core/scene_object.hpp"

namespace engine {

const Component& ComponentType::Prototype() const {
    if (!prototype_) prototype_ = create();
    return *prototype_;
}

ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::AddType(ComponentType type) {
    auto existing = types_.find(type.name);
    if (existing != types_.end()) {
        // Registering the same class twice (several test fixtures) is harmless.
        if (existing->second.type == type.type) return;
        throw std::logic_error("two component classes registered as " + type.name);
    }
    names_[type.type] = type.name;
    std::string name = type.name;
    types_.emplace(std::move(name), std::move(type));
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::TypeOf(const Component& component) const {
    auto it = names_.find(typeid(component));
    return it == names_.end() ? nullptr : Find(it->second);
}

bool InvokeOperation(SceneObject& object, std::string_view name, const OperationArg& arg) {
    // Iterate by index: the operation may add components to the object.
    for (std::size_t i = 0; i < object.Components().size(); ++i) {
        Component* c = object.Components()[i].get();
        const ComponentType* type = ComponentRegistry::Global().TypeOf(*c);
        if (!type) continue;
        if (auto op = type->findOperation(name)) {
            op->call(*c, arg);
            return true;
        }
    }
    return false;
}

}  // namespace engine
