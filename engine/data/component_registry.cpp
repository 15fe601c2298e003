#include "engine/data/component_registry.hpp"

#include <cmath>
#include <stdexcept>

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/template.hpp"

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

namespace {

// Data writes 1 where a float operation is meant (and 2.0 for a whole number): convert, so
// that the operation does not silently receive 0. An animation event names a template by its
// name: look it up in the runtime's templates (null when it has none, with a warning).
OperationArg FitArgument(ArgKind kind, const OperationArg& arg, SceneObject& object) {
    if (kind == ArgKind::Float) {
        if (const int* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
    } else if (kind == ArgKind::Int) {
        const float* f = std::get_if<float>(&arg);
        if (f && std::trunc(*f) == *f && std::abs(*f) < 2e9f) return static_cast<int>(*f);
    } else if (kind == ArgKind::Template) {
        const std::string* name = std::get_if<std::string>(&arg);
        if (!name) return arg;
        TemplateLibrary& templates = object.GetScene().GetRuntime().Templates();
        if (templates.Exists(*name)) return &templates.Get(*name);
        Warn("no template named '" + *name + "' for an operation of '" + object.Name() + "'");
        return static_cast<const Template*>(nullptr);
    }
    return arg;
}

}  // namespace

bool InvokeOperation(const ComponentRegistry& registry, SceneObject& object, std::string_view name,
                     const OperationArg& arg) {
    // Iterate by index: the operation may add components to the object.
    for (std::size_t i = 0; i < object.Components().size(); ++i) {
        Component* c = object.Components()[i].get();
        const ComponentType* type = registry.TypeOf(*c);
        if (!type) continue;
        if (auto op = type->findOperation(name)) {
            op->call(*c, FitArgument(op->arg, arg, object));
            return true;
        }
    }
    return false;
}

}  // namespace engine
