/*
 * Compiles JSON values from scene and template files into setters for vectors, colours, layer
 * masks and references, along with the number, colour and component checks that go with them. Each
 * Compile validates its value once, when the file is compiled, and throws FieldError on a
 * mismatch, so the setter it returns only assigns. Plain values and template pointers are captured
 * in the setter itself. An object reference captures a node index instead, which is looked up in
 * InstanceLinks whenever the setter runs, so one compiled file can serve many builds.
 */
#include "engine/data/field_codecs.hpp"

#include "engine/data/component_registry.hpp"
#include "engine/data/load_error.hpp"
#include "engine/data/template.hpp"

namespace engine {

// The texts carry their own article because callers append them straight after "found ".
std::string JsonTypeName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::number_float:
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "a number";
        default:
            return "an unusable value";
    }
}

float FieldFloat(const Json& j) {
    if (!j.is_number()) throw FieldError("expected a number, found " + JsonTypeName(j));
    // The type was tested first, so an empty result here means a number that a float cannot take,
    // and the message can say so.
    std::optional<float> v = JsonFloat(j);
    if (!v) throw FieldError("number out of range (" + j.dump() + ")");
    return *v;
}

// Returns false on bad input and leaves `out` untouched, since it is assigned only after every
// digit has passed. For example "#ff8000" gives 1, 128/255 (about 0.5), 0 and the default alpha 1.
bool ParseHexColor(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    auto nibble = [](char ch) -> int {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        return -1;
    };
    float channels[4] = {1, 1, 1, 1};
    // Seven characters give (7 - 1) / 2 = 3 channels and nine give 4; with three, alpha keeps its
    // preset 1.
    for (std::size_t i = 0; i < (text.size() - 1) / 2; ++i) {
        int hi = nibble(text[1 + 2 * i]);
        int lo = nibble(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return false;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// No live component exists while a file is compiled, so the test runs on each type's prototype.
// This lets it recognise base classes as well as exact types.
bool NodeHasComponent(const CompileScope& scope, int node,
                      const std::function<bool(const Component&)>& test) {
    for (const ComponentType* type : scope.NodeComponents(node)) {
        if (test(type->Prototype())) return true;
    }
    return false;
}

FieldSetter<Vec3> FieldCodec<Vec3>::Compile(const Json& j, CompileScope&) {
    bool ok = j.is_array() && (j.size() == 2 || j.size() == 3);
    // `ok` guards the loop as well, so a value that is not a list is never indexed; nlohmann would
    // throw its own error type instead of FieldError.
    for (std::size_t i = 0; ok && i < j.size(); ++i) ok = j[i].is_number();
    if (!ok) throw FieldError("expected [x, y] or [x, y, z]");
    return ConstantSetter(
        Vec3{FieldFloat(j[0]), FieldFloat(j[1]), j.size() == 3 ? FieldFloat(j[2]) : 0.0f});
}

FieldSetter<Color> FieldCodec<Color>::Compile(const Json& j, CompileScope&) {
    Color c;
    if (j.is_string()) {
        if (!ParseHexColor(j.get<std::string>(), c))
            throw FieldError("expected \"#rrggbb\" or \"#rrggbbaa\"");
        return ConstantSetter(c);
    }
    bool ok = j.is_array() && (j.size() == 3 || j.size() == 4);
    for (std::size_t i = 0; ok && i < j.size(); ++i) ok = j[i].is_number();
    if (!ok) throw FieldError("expected [r, g, b], [r, g, b, a] or \"#rrggbb\"");
    // List channels are stored as written, without the division by 255 that hex digits get.
    c = {FieldFloat(j[0]), FieldFloat(j[1]), FieldFloat(j[2]),
         j.size() == 4 ? FieldFloat(j[3]) : 1.0f};
    return ConstantSetter(c);
}

// A bare number is the mask itself, while a number inside a list is a layer index: 9 is binary
// 1001, so layers 0 and 3, but [9] is layer 9 alone.
FieldSetter<LayerMask> FieldCodec<LayerMask>::Compile(const Json& j, CompileScope& scope) {
    auto layerOf = [&](const Json& item) -> int {
        if (item.is_number_integer()) {
            std::optional<int> layer = JsonInt(item, 0, 31);
            if (!layer) throw FieldError("layer numbers are 0 to 31, found " + item.dump());
            return *layer;
        }
        if (item.is_string()) {
            int layer = scope.LayerByName(item.get<std::string>());
            if (layer < 0) throw FieldError("unknown layer '" + item.get<std::string>() + "'");
            return layer;
        }
        throw FieldError("expected a layer name or number, found " + JsonTypeName(item));
    };
    LayerMask mask;
    // The signed case covers non-negative integers held in JSON as signed values. Negative and
    // fractional numbers fall through to the final error.
    if (j.is_number_unsigned() || (j.is_number_integer() && j.get<long long>() >= 0)) {
        // Checked before the cast, which would otherwise drop the high bits and turn 4294967296
        // into an empty mask.
        if (j.get<unsigned long long>() > 0xFFFFFFFFull) {
            throw FieldError("a layer mask has 32 bits, found " + j.dump());
        }
        mask.bits = static_cast<std::uint32_t>(j.get<unsigned long long>());
    } else if (j.is_string()) {
        mask = LayerMask::Of(layerOf(j));
    } else if (j.is_array()) {
        for (const Json& item : j) mask.bits |= LayerMask::Of(layerOf(item)).bits;
    } else {
        throw FieldError("expected a layer mask (number, layer name or list of layers)");
    }
    return ConstantSetter(mask);
}

FieldSetter<Ref<SceneObject>> FieldCodec<Ref<SceneObject>>::Compile(const Json& j,
                                                                    CompileScope& scope) {
    // An explicit null clears the field, replacing whatever the class set by default.
    if (j.is_null()) return [](Ref<SceneObject>& field, const InstanceLinks&) { field = nullptr; };
    if (!j.is_string()) throw FieldError("expected an object path, found " + JsonTypeName(j));
    int node = scope.FindNode(j.get<std::string>());
    if (node < 0) throw FieldError("no object at path '" + j.get<std::string>() + "'");
    // Captures the index, not an object, because each build has its own objects. `links.nodes`
    // must therefore follow the node order used at compile time.
    return [node](Ref<SceneObject>& field, const InstanceLinks& links) {
        field = links.nodes[static_cast<std::size_t>(node)];
    };
}

FieldSetter<const Template*> FieldCodec<const Template*>::Compile(const Json& j,
                                                                  CompileScope& scope) {
    if (j.is_null()) return ConstantSetter<const Template*>(nullptr);
    if (!j.is_string()) throw FieldError("expected a template name, found " + JsonTypeName(j));
    // Rethrown as FieldError so that the loader can add the file, object and field that named the
    // template; the original message is kept.
    try {
        return ConstantSetter(scope.FindTemplate(j.get<std::string>()));
    } catch (const LoadError& e) {
        throw FieldError(e.what());
    }
}

std::string TemplateNameOf(const Template& prefab) {
    return prefab.Name();
}

}  // namespace engine
