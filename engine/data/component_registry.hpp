#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/component.hpp"
#include "engine/data/describe.hpp"

namespace engine {

/// An interface operation of a registered type, callable on any component of that type.
struct BoundOperation {
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const OperationArg&)> call;
};

/// A component class as the data files name it.
struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(std::string_view)> hasField;
    /// The required fields of the type that a component's JSON leaves out, in table order.
    std::function<std::vector<std::string>(const Json&)> missingRequired;
    /// Whether `name` is a working-state field (readable, never set from data).
    std::function<bool(std::string_view)> hasState;
    /// The working state of a live component of this type, by name, in table order.
    std::function<std::vector<std::pair<std::string, Json>>(const Component&)> readState;
    std::function<FieldSetter<Component>(std::string_view, const Json&, CompileScope&)>
        compileField;
    std::function<std::optional<BoundOperation>(std::string_view)> findOperation;
    std::vector<std::string> operationNames;

    /// A default-made instance, used to tell which classes a type derives from.
    const Component& Prototype() const;

  private:
    mutable std::shared_ptr<Component> prototype_;
};

/// Maps the type names used in scene and template files to component classes. The engine
/// registers its own components; the game lists its components in one registry file.
class ComponentRegistry {
  public:
    /// The registry every loader uses unless given another.
    static ComponentRegistry& Global();

    template <class C>
    void Add(std::string name) {
        static_assert(
            Describable<C> || !requires { &C::Describe; },
            "a class derived from a described class needs its own Describe "
            "(calling d.template Include<Base>())");
        ComponentType t;
        t.name = name;
        t.type = typeid(C);
        t.create = [] { return std::unique_ptr<Component>(Component::Make<C>()); };
        t.hasField = [](std::string_view field) {
            return DescriptionOf<C>().FindField(field) != nullptr;
        };
        t.missingRequired = [](const Json& given) { return MissingRequiredFields<C>(given); };
        t.hasState = [](std::string_view field) {
            return DescriptionOf<C>().FindState(field) != nullptr;
        };
        t.readState = [](const Component& c) {
            std::vector<std::pair<std::string, Json>> out;
            for (const auto& st : DescriptionOf<C>().states) {
                out.emplace_back(st.name, st.read(static_cast<const C&>(c)));
            }
            return out;
        };
        t.compileField = [](std::string_view field, const Json& value, CompileScope& scope) {
            FieldSetter<C> set = DescriptionOf<C>().FindField(field)->compile(value, scope);
            return FieldSetter<Component>([set](Component& c, const InstanceLinks& links) {
                set(static_cast<C&>(c), links);
            });
        };
        t.findOperation = [](std::string_view op) -> std::optional<BoundOperation> {
            const auto* found = DescriptionOf<C>().FindOperation(op);
            if (!found) return std::nullopt;
            auto call = found->call;
            return BoundOperation{found->arg, [call](Component& c, const OperationArg& arg) {
                                      call(static_cast<C&>(c), arg);
                                  }};
        };
        for (const auto& op : DescriptionOf<C>().operations) t.operationNames.push_back(op.name);
        AddType(std::move(t));
    }

    const ComponentType* Find(std::string_view name) const;
    /// The registered type of a live component, or null.
    const ComponentType* TypeOf(const Component& component) const;
    const std::map<std::string, ComponentType, std::less<>>& Types() const { return types_; }

  private:
    void AddType(ComponentType type);
    std::map<std::string, ComponentType, std::less<>> types_;
    std::map<std::type_index, std::string> names_;
};

/// Calls the operation `name` on the first component of `object` that has it, as `registry`
/// describes the components (the runtime's registry). Returns false when none has (animation
/// events and scripted taps log that).
bool InvokeOperation(const ComponentRegistry& registry, SceneObject& object, std::string_view name,
                     const OperationArg& arg = {});

}  // namespace engine
