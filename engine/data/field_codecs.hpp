#pragma once

// How each kind of field is read from JSON. A field's value is compiled once, when its file is
// loaded (so that every error is found at load time), into a setter that is applied to each
// instance.

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "engine/data/json_numbers.hpp"
#include "engine/data/layer_mask.hpp"

namespace engine {

/// Name of a JSON value's type, for messages.
std::string JsonTypeName(const Json& value);
/// Parses "#rrggbb" or "#rrggbbaa"; false if malformed.
bool ParseHexColor(const std::string& text, Color& out);
/// The number as a float; FieldError when it is not one or does not fit a float.
float FieldFloat(const Json& j);
/// Whether some component type of `node` passes `test` (tried on a default-made instance).
bool NodeHasComponent(const CompileScope& scope, int node,
                      const std::function<bool(const Component&)>& test);

template <class T>
FieldSetter<T> ConstantSetter(T value) {
    return [value](T& field, const InstanceLinks&) { field = value; };
}

template <>
struct FieldCodec<float> {
    static FieldSetter<float> Compile(const Json& j, CompileScope&) {
        return ConstantSetter(FieldFloat(j));
    }
};

template <>
struct FieldCodec<double> {
    static FieldSetter<double> Compile(const Json& j, CompileScope&) {
        if (!j.is_number()) throw FieldError("expected a number, found " + JsonTypeName(j));
        return ConstantSetter(j.get<double>());
    }
};

template <>
struct FieldCodec<int> {
    static FieldSetter<int> Compile(const Json& j, CompileScope&) {
        bool whole = j.is_number_integer() ||
                     (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>());
        if (!whole) throw FieldError("expected a whole number, found " + JsonTypeName(j));
        double v = j.get<double>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            throw FieldError("number out of range");
        }
        return ConstantSetter(static_cast<int>(v));
    }
};

template <>
struct FieldCodec<bool> {
    static FieldSetter<bool> Compile(const Json& j, CompileScope&) {
        if (!j.is_boolean()) throw FieldError("expected true or false, found " + JsonTypeName(j));
        return ConstantSetter(j.get<bool>());
    }
};

template <>
struct FieldCodec<std::string> {
    static FieldSetter<std::string> Compile(const Json& j, CompileScope&) {
        if (!j.is_string()) throw FieldError("expected a string, found " + JsonTypeName(j));
        return ConstantSetter(j.get<std::string>());
    }
};

template <>
struct FieldCodec<Vec2> {
    static FieldSetter<Vec2> Compile(const Json& j, CompileScope&) {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
            throw FieldError("expected [x, y]");
        }
        return ConstantSetter(Vec2{FieldFloat(j[0]), FieldFloat(j[1])});
    }
};

template <>
struct FieldCodec<Vec3> {
    static FieldSetter<Vec3> Compile(const Json& j, CompileScope&);
};

template <>
struct FieldCodec<Color> {
    static FieldSetter<Color> Compile(const Json& j, CompileScope&);
};

/// A layer mask: a number (the bits), a layer name, or a list of layer names and numbers.
template <>
struct FieldCodec<LayerMask> {
    static FieldSetter<LayerMask> Compile(const Json& j, CompileScope& scope);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static FieldSetter<std::vector<T>> Compile(const Json& j, CompileScope& scope) {
        if (!j.is_array()) throw FieldError("expected a list, found " + JsonTypeName(j));
        std::vector<FieldSetter<T>> items;
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                items.push_back(FieldCodec<T>::Compile(j[i], scope));
            } catch (const FieldError& e) {
                throw FieldError("item " + std::to_string(i) + ": " + e.what());
            }
        }
        return [items](std::vector<T>& field, const InstanceLinks& links) {
            field.clear();
            field.resize(items.size());
            for (std::size_t i = 0; i < items.size(); ++i) items[i](field[i], links);
        };
    }
};

/// An object of the same file, by its path from the file's top level ("Hero/Arm"); null for none.
template <>
struct FieldCodec<Ref<SceneObject>> {
    static FieldSetter<Ref<SceneObject>> Compile(const Json& j, CompileScope& scope);
};

/// A component of an object of the same file, by the object's path; the object must carry a
/// component of the field's class.
template <class T>
requires std::is_base_of_v<Component, T>
struct FieldCodec<Ref<T>> {
    static FieldSetter<Ref<T>> Compile(const Json& j, CompileScope& scope) {
        if (j.is_null()) return [](Ref<T>& field, const InstanceLinks&) { field = nullptr; };
        if (!j.is_string()) throw FieldError("expected an object path, found " + JsonTypeName(j));
        int node = scope.FindNode(j.get<std::string>());
        if (node < 0) throw FieldError("no object at path '" + j.get<std::string>() + "'");
        bool found = NodeHasComponent(
            scope, node, [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
        if (!found) {
            throw FieldError("object '" + j.get<std::string>() +
                             "' has no component of the field's type");
        }
        return [node](Ref<T>& field, const InstanceLinks& links) {
            field = links.nodes[static_cast<std::size_t>(node)]->template GetComponent<T>();
        };
    }
};

/// A template by name (assets/templates/<name>.json); null for none.
template <>
struct FieldCodec<const Template*> {
    static FieldSetter<const Template*> Compile(const Json& j, CompileScope& scope);
};

/// A plain class with its own Describe (list entries such as a sound or a shop row).
template <class S>
requires(Describable<S> && !std::is_base_of_v<Component, S>) struct FieldCodec<S> {
    static FieldSetter<S> Compile(const Json& j, CompileScope& scope) {
        if (!j.is_object()) throw FieldError("expected an object, found " + JsonTypeName(j));
        std::vector<FieldSetter<S>> fields;
        for (const auto& [key, value] : j.items()) {
            const auto* field = DescriptionOf<S>().FindField(key);
            if (!field) throw FieldError("unknown field '" + key + "'");
            try {
                fields.push_back(field->compile(value, scope));
            } catch (const FieldError& e) {
                throw FieldError("field '" + key + "': " + e.what());
            }
        }
        for (const std::string& name : MissingRequiredFields<S>(j)) {
            throw FieldError("field '" + name + "': required, not set");
        }
        return [fields](S& obj, const InstanceLinks& links) {
            for (const auto& set : fields) set(obj, links);
        };
    }
};

/// A shared plain object (an upgrade holder two rows may share); always made new from data.
template <class S>
requires Describable<S>
struct FieldCodec<std::shared_ptr<S>> {
    static FieldSetter<std::shared_ptr<S>> Compile(const Json& j, CompileScope& scope) {
        if (j.is_null()) {
            return [](std::shared_ptr<S>& field, const InstanceLinks&) { field = nullptr; };
        }
        FieldSetter<S> inner = FieldCodec<S>::Compile(j, scope);
        return [inner](std::shared_ptr<S>& field, const InstanceLinks& links) {
            field = std::make_shared<S>();
            inner(*field, links);
        };
    }
};

/// The name a template is known by (for reading working state that holds one).
std::string TemplateNameOf(const Template& prefab);

template <class T>
Json StateToJson(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> ||
                  std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<long long>(value));
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return Json::array({value.x, value.y});
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return Json::array({value.x, value.y, value.z});
    } else if constexpr (std::is_same_v<T, const Template*>) {
        return value ? Json(TemplateNameOf(*value)) : Json(nullptr);
    } else if constexpr (requires { value.Get(); }) {
        // A handle reads as the name of its object, or null when none or destroyed.
        const auto* target = value.Get();
        if (!target) return Json(nullptr);
        if constexpr (requires { target->Name(); }) {
            return Json(std::string(target->Name()));
        } else {
            return Json(std::string(target->Object().Name()));
        }
    } else if constexpr (requires {
                             value.begin();
                             value.end();
                         }) {
        Json out = Json::array();
        for (const auto& item : value) out.push_back(StateToJson(item));
        return out;
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this working-state type");
    }
}

}  // namespace engine
