#pragma once

// The one table per class of its designer-set fields and its interface operations. A class
// lists them in a static Describe function:
//
//     static void Describe(engine::Describer<EnemySpawnerScript>& d) {
//         d.Field("spawnDelay", &EnemySpawnerScript::spawnDelay);
//         d.State("currentWave", &EnemySpawnerScript::currentWave);
//         d.Operation("Spawn", &EnemySpawnerScript::Spawn);
//     }
//
// The policy, the same for every class:
// - `Field`: what data may set. Designer values (speeds, times, counts, prices) and references
//   to other objects, components and templates. Scene and template files set only these.
// - `State`: the working state a class keeps while it runs (counters, timers, flags such as
//   `isGrounded` or `jumps`). Tools, tests and the overlay may read it by name; a scene or
//   template file that tries to set it is a load error. List the working fields a reader of
//   the class would want to watch; leave out caches and partner handles taken at start.
// - `Operation`: what buttons, animation events and scripts may call, with no argument or one
//   (int, float, string, scene object or template; data names a template by its name).
//
// A numeric field may carry a rule its values must keep; the loader refuses a file that breaks
// it with a line naming the file, the object and the field. Give one wherever a value outside
// it makes no sense (a delay of 0 repeats every frame, a negative count, a camera of no size):
//
//     d.Field("spawnDelay", &EnemySpawnerScript::spawnDelay, engine::AtLeast(kShortestDelay));
//     d.Field("maxHealth", &TestHealth::maxHealth, engine::Positive());
//
// Rules apply to numbers and to each number of a list field.
//
// A reference (an object, a component or a template) that the class cannot work without is
// marked required; a file that leaves it out or sets it to null is a load error naming the
// file, the object and the field, so the class needs no guard for its absence:
//
//     d.Field("bulletPos", &Gun::bulletPos, engine::Required());
//
// The scene loader, the button wiring, the animation events and the inspectors all read this
// one table.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/ref.hpp"

namespace engine {

using Json = nlohmann::json;

class SceneObject;
class Component;
class Template;
struct ComponentType;

/// The live objects of one instantiated file, by node index (what reference fields read).
struct InstanceLinks {
    const std::vector<SceneObject*>& nodes;
};

/// What a field compiler may ask about the file being compiled.
class CompileScope {
  public:
    virtual ~CompileScope() = default;
    /// Node index of the object at `path` ("Hero/Arm"), or -1.
    virtual int FindNode(std::string_view path) const = 0;
    /// The registered types of the components of a node.
    virtual std::vector<const ComponentType*> NodeComponents(int node) const = 0;
    /// The template with this name, loaded on first use; throws LoadError if it has none.
    virtual const Template* FindTemplate(const std::string& name) = 0;
    /// The layer with this name (from assets/physics.json), or -1.
    virtual int LayerByName(std::string_view name) const = 0;
    /// The game's data folder, for a field whose value comes from one of its files (a
    /// catalogue); empty where no such folder is known.
    virtual std::filesystem::path AssetsDir() const { return {}; }
};

/// A field value that does not fit the field; the loader adds file, object and field.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Sets one compiled field value on an instance of T.
template <class T>
using FieldSetter = std::function<void(T&, const InstanceLinks&)>;

/// The argument an interface operation is called with.
using OperationArg =
    std::variant<std::monostate, int, float, std::string, Ref<SceneObject>, const Template*>;

enum class ArgKind { None, Int, Float, String, Object, Template };

/// The range a numeric designer value must stay in (see the header comment).
struct ValueRule {
    double min = -std::numeric_limits<double>::infinity();
    bool minIncluded = true;  ///< false: the value must be above `min`
    double max = std::numeric_limits<double>::infinity();

    /// Throws FieldError when a number in `value` (or in a list of numbers) breaks the rule.
    void Check(const Json& value) const {
        if (value.is_array()) {
            for (const Json& item : value) Check(item);
            return;
        }
        if (!value.is_number()) return;  // the field's own reader reports the wrong type
        const double v = value.get<double>();
        const bool fits = (minIncluded ? v >= min : v > min) && v <= max;
        if (!fits) throw FieldError("must be " + Text() + ", found " + value.dump());
    }
    std::string Text() const {
        auto number = [](double x) {
            char text[32];
            std::snprintf(text, sizeof text, "%g", x);
            return std::string(text);
        };
        std::string text = minIncluded ? "at least " + number(min) : "above " + number(min);
        if (max != std::numeric_limits<double>::infinity()) text += " and at most " + number(max);
        return text;
    }
};

/// Above 0: sizes, speeds of repetition, health.
inline ValueRule Positive() {
    return {0, false};
}
/// 0 or more: counts, delays that may be none.
inline ValueRule NonNegative() {
    return {0, true};
}
/// `min` or more.
inline ValueRule AtLeast(double min) {
    return {min, true};
}
/// From `min` to `max`, both included.
inline ValueRule Between(double min, double max) {
    return {min, true, max};
}

/// Marks a reference field that every file must set to something (see the header comment).
struct Required {};

/// Whether a field of type T may be marked Required: a reference or a template.
template <class T>
inline constexpr bool kIsReference = std::is_same_v<T, const Template*>;
template <class T>
inline constexpr bool kIsReference<Ref<T>> = true;

/// The shortest delay a repeating action may wait, in seconds: one physics step. A shorter
/// one repeats on every frame, which no designer means.
inline constexpr double kShortestDelay = 0.02;

template <class T>
struct FieldDescription {
    std::string name;
    std::function<FieldSetter<T>(const Json&, CompileScope&)> compile;
    std::optional<ValueRule> rule;  ///< checked by `compile` before the value is read
    bool required = false;          ///< a file must set it, and not to null
};

template <class T>
struct OperationDescription {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(T&, const OperationArg&)> call;
};

/// A working-state field: readable by name (as JSON), never set from data.
template <class T>
struct StateDescription {
    std::string name;
    std::function<Json(const T&)> read;
};

template <class T>
struct TypeDescription {
    std::vector<FieldDescription<T>> fields;
    std::vector<StateDescription<T>> states;
    std::vector<OperationDescription<T>> operations;

    const FieldDescription<T>* FindField(std::string_view name) const {
        for (const auto& f : fields) {
            if (f.name == name) return &f;
        }
        return nullptr;
    }
    const StateDescription<T>* FindState(std::string_view name) const {
        for (const auto& s : states) {
            if (s.name == name) return &s;
        }
        return nullptr;
    }
    const OperationDescription<T>* FindOperation(std::string_view name) const {
        for (const auto& o : operations) {
            if (o.name == name) return &o;
        }
        return nullptr;
    }
};

/// Compiles a JSON value into a setter for a field of type T. Specialised in field_codecs.hpp.
template <class T, class Enable = void>
struct FieldCodec;

/// Reads a working-state value of type T as JSON (numbers, flags, strings, vectors, handles).
/// Defined in field_codecs.hpp.
template <class T>
Json StateToJson(const T& value);

template <class C>
class Describer;

/// A class that lists its own fields; a derived class that adds none still declares one that
/// just calls `d.template Include<Base>()`.
template <class T>
concept Describable = requires(Describer<T>& d) {
    T::Describe(d);
};

/// The description of class C, built once from C::Describe (empty if it has none).
template <class C>
const TypeDescription<C>& DescriptionOf();

template <class A>
constexpr ArgKind ArgKindOf() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<D, std::string>)
        return ArgKind::String;
    else if constexpr (std::is_same_v<D, SceneObject*> || std::is_same_v<D, Ref<SceneObject>>)
        return ArgKind::Object;
    else if constexpr (std::is_same_v<D, const Template*>)
        return ArgKind::Template;
    else
        static_assert(sizeof(A) == 0,
                      "operation argument must be int, float, string, object or template");
}

template <class C>
class Describer {
  public:
    explicit Describer(TypeDescription<C>& out) : out_(out) {}

    /// A designer-set field, set from data by `name`.
    template <class T, class B>
    requires std::is_base_of_v<B, C>
    void Field(const char* name, T B::*member) {
        out_.fields.push_back({name,
                               [member](const Json& value, CompileScope& scope) {
                                   FieldSetter<T> set = FieldCodec<T>::Compile(value, scope);
                                   return FieldSetter<C>(
                                       [member, set](C& obj, const InstanceLinks& links) {
                                           set(obj.*member, links);
                                       });
                               },
                               std::nullopt});
    }

    /// A designer-set numeric field (or list of numbers) whose values must keep `rule`.
    template <class T, class B>
    requires std::is_base_of_v<B, C>
    void Field(const char* name, T B::*member, ValueRule rule) {
        Field(name, member);
        FieldDescription<C>& field = out_.fields.back();
        field.rule = rule;
        field.compile = [rule, compile = std::move(field.compile)](const Json& value,
                                                                   CompileScope& scope) {
            rule.Check(value);
            return compile(value, scope);
        };
    }

    /// A reference the class cannot work without: a file must set it, and not to null.
    template <class T, class B>
    requires std::is_base_of_v<B, C>
    void Field(const char* name, T B::*member, Required) {
        static_assert(kIsReference<T>, "only references and templates can be required");
        Field(name, member);
        FieldDescription<C>& field = out_.fields.back();
        field.required = true;
        field.compile = [compile = std::move(field.compile)](const Json& value,
                                                             CompileScope& scope) {
            if (value.is_null()) throw FieldError("required, found null");
            return compile(value, scope);
        };
    }

    /// Working state, readable by tools and tests by `name`; data may not set it.
    template <class T, class B>
    requires std::is_base_of_v<B, C>
    void State(const char* name, T B::*member) {
        out_.states.push_back(
            {name, [member](const C& obj) { return StateToJson<T>(obj.*member); }});
    }

    /// An operation with no argument that buttons and animation events may call.
    template <class B>
    requires std::is_base_of_v<B, C>
    void Operation(const char* name, void (B::*fn)()) {
        out_.operations.push_back(
            {name, ArgKind::None, [fn](C& obj, const OperationArg&) { (obj.*fn)(); }});
    }

    /// An operation with one argument (int, float, string, scene object or template).
    template <class B, class A>
    requires std::is_base_of_v<B, C>
    void Operation(const char* name, void (B::*fn)(A)) {
        constexpr ArgKind kind = ArgKindOf<A>();
        out_.operations.push_back({name, kind, [fn](C& obj, const OperationArg& arg) {
                                       using D = std::remove_cvref_t<A>;
                                       if constexpr (kind == ArgKind::Object) {
                                           const auto* ref = std::get_if<Ref<SceneObject>>(&arg);
                                           SceneObject* target = ref ? ref->Get() : nullptr;
                                           (obj.*fn)(D(target));
                                       } else {
                                           const D* value = std::get_if<D>(&arg);
                                           (obj.*fn)(value ? *value : D{});
                                       }
                                   }});
    }

    /// Every field, state and operation of base class B, in B's order (call it first).
    template <class B>
    requires std::is_base_of_v<B, C>
    void Include() {
        for (const auto& f : DescriptionOf<B>().fields) {
            auto compileBase = f.compile;
            out_.fields.push_back({f.name,
                                   [compileBase](const Json& value, CompileScope& scope) {
                                       FieldSetter<B> set = compileBase(value, scope);
                                       return FieldSetter<C>(
                                           [set](C& obj, const InstanceLinks& links) {
                                               set(static_cast<B&>(obj), links);
                                           });
                                   },
                                   f.rule, f.required});
        }
        for (const auto& st : DescriptionOf<B>().states) {
            auto readBase = st.read;
            out_.states.push_back({st.name, [readBase](const C& obj) {
                                       return readBase(static_cast<const B&>(obj));
                                   }});
        }
        for (const auto& o : DescriptionOf<B>().operations) {
            auto callBase = o.call;
            out_.operations.push_back({o.name, o.arg, [callBase](C& obj, const OperationArg& a) {
                                           callBase(static_cast<B&>(obj), a);
                                       }});
        }
    }

  private:
    TypeDescription<C>& out_;
};

/// The names of the required fields of C that `given` (a component's or entry's JSON) leaves
/// out, in table order.
template <class C>
std::vector<std::string> MissingRequiredFields(const Json& given) {
    std::vector<std::string> missing;
    for (const auto& f : DescriptionOf<C>().fields) {
        if (f.required && !given.contains(f.name)) missing.push_back(f.name);
    }
    return missing;
}

template <class C>
const TypeDescription<C>& DescriptionOf() {
    static const TypeDescription<C> description = [] {
        TypeDescription<C> d;
        if constexpr (Describable<C>) {
            Describer<C> describer(d);
            C::Describe(describer);
        }
        return d;
    }();
    return description;
}

}  // namespace engine

// Every Describe function needs the field readers; they come with this header.
#include "engine/data/field_codecs.hpp"  // IWYU pragma: export
