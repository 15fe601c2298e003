#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/anim/state_hook.hpp"
#include "engine/data/describe.hpp"

namespace engine {

/// A hook class as graph files name it.
struct StateHookType {
    /// The name graph files use.
    std::string name;
    /// The class, to tell a second registration of the same class from a clash.
    std::type_index type = typeid(void);
    /// A new hook with its fields at their defaults.
    std::function<std::unique_ptr<StateHook>()> create;
    /// Compiles a field value; throws FieldError for an unknown field or a bad value.
    std::function<FieldSetter<StateHook>(const std::string&, const Json&, CompileScope&)> compile;
};

/// Maps the hook type names used in graph files to hook classes. A hook class derives
/// StateHook and may list designer-set fields in a Describe of its own, which a graph file
/// sets: {"type": "DetectChargeScriptAnim", "chargeTime": 2}.
class StateHookRegistry {
  public:
    /// The registry graph files are read with unless given another.
    static StateHookRegistry& Global();

    /// Makes hook class H known to graph files as `name`.
    template <class H>
    requires std::derived_from<H, StateHook> && std::default_initializable<H>
    void Add(std::string name) {
        StateHookType t;
        t.name = name;
        t.type = typeid(H);
        t.create = [] { return std::unique_ptr<StateHook>(std::make_unique<H>()); };
        t.compile = [](const std::string& field, const Json& value, CompileScope& scope) {
            const auto* described = DescriptionOf<H>().FindField(field);
            if (!described) throw FieldError("unknown field '" + field + "'");
            FieldSetter<H> set = described->compile(value, scope);
            return FieldSetter<StateHook>([set](StateHook& hook, const InstanceLinks& links) {
                set(static_cast<H&>(hook), links);
            });
        };
        AddType(std::move(t));
    }

    /// The hook type of that name, or null.
    const StateHookType* Find(std::string_view name) const;

  private:
    void AddType(StateHookType type);
    std::map<std::string, StateHookType, std::less<>> types_;
};

/// A hook named in a graph file with its compiled field values. Each controller that uses the
/// graph makes its own instance.
struct StateHookEntry {
    /// The hook's class.
    const StateHookType* type = nullptr;
    /// The field values the file gives, in file order.
    std::vector<FieldSetter<StateHook>> fields;

    /// A new hook with the file's field values set.
    std::unique_ptr<StateHook> Create() const;
};

}  // namespace engine
