/*
 * Reduces a scene to one 64-bit number by feeding each value into a running FNV-1a hash.
 * HashSceneState feeds the scene name, then walks the active roots; HashObject feeds one object,
 * its components and its active children, recursively. All of them share one StateHasher, and each
 * typed method ends in Bytes, so the order of the calls is part of the result. Adding, dropping or
 * reordering a fed value changes the hash of the same scene.
 */
#include "engine/data/state_hash.hpp"

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/component_registry.hpp"

namespace engine {
namespace {

// Kinds of hashed JSON values, so that 1, 1.0, true and "1" differ.
enum class JsonKind : std::uint8_t { Null, Bool, Int, Unsigned, Float, Text, Array, Object };

void HashKind(StateHasher& h, JsonKind kind) {
    auto k = static_cast<std::uint8_t>(kind);
    h.Bytes(&k, sizeof k);
}

// Values go in without field names, so their fixed order alone tells them apart. The component and
// child counts come before their lists, so that a child moved from one object to its sibling
// changes the hash.
void HashObject(StateHasher& h, const SceneObject& o, const ComponentRegistry& registry) {
    h.Text(o.Name());
    h.Text(o.Tag());
    h.Int(o.Layer());
    const Vec3 p = o.LocalPosition();
    const Vec3 s = o.LocalScale();
    for (float v : {p.x, p.y, p.z, o.LocalRotation(), s.x, s.y, s.z}) h.Float(v);
    h.Int(static_cast<std::int64_t>(o.Components().size()));
    for (const auto& component : o.Components()) {
        h.Bool(component->Enabled());
        const ComponentType* type = registry.TypeOf(*component);
        // An unregistered component feeds its enabled flag and an empty name, which is just the
        // length 0, and no state.
        h.Text(type ? std::string_view(type->name) : std::string_view());
        if (!type) continue;
        for (const auto& [name, value] : type->readState(*component)) {
            h.Text(name);
            h.Json(value);
        }
    }
    // Only the active children: an inactive one neither ticks nor is found.
    std::vector<const SceneObject*> active;
    // Collected before hashing because the count has to go in ahead of the children themselves.
    for (const SceneObject* child : o.Children()) {
        if (child->ActiveInHierarchy()) active.push_back(child);
    }
    h.Int(static_cast<std::int64_t>(active.size()));
    for (const SceneObject* child : active) HashObject(h, *child, registry);
}

}  // namespace

void StateHasher::Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        // Xor before multiply is what makes this FNV-1a; the product wraps modulo 2^64. Swapping
        // the two steps gives different hashes.
        hash_ ^= p[i];
        hash_ *= 0x100000001B3ull;
    }
}

void StateHasher::Text(std::string_view text) {
    Int(static_cast<std::int64_t>(text.size()));
    Bytes(text.data(), text.size());
}

void StateHasher::Bool(bool value) {
    const std::uint8_t b = value ? 1 : 0;
    Bytes(&b, sizeof b);
}

void StateHasher::Int(std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    // The eight bytes go in as they lie in memory, so hashes are comparable only between machines
    // of the same byte order.
    Bytes(&bits, sizeof bits);
}

void StateHasher::Float(float value) {
    // Widened: a float state read back through JSON (as a double) hashes as the float did.
    Double(static_cast<double>(value));
}

void StateHasher::Double(double value) {
    if (value == 0) value = 0;  // -0 too
    if (std::isnan(value)) value = std::numeric_limits<double>::quiet_NaN();
    const auto bits = std::bit_cast<std::uint64_t>(value);
    Bytes(&bits, sizeof bits);
}

void StateHasher::Json(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::boolean:
            HashKind(*this, JsonKind::Bool);
            Bool(value.get<bool>());
            break;
        case nlohmann::json::value_t::number_integer:
            HashKind(*this, JsonKind::Int);
            Int(value.get<std::int64_t>());
            break;
        case nlohmann::json::value_t::number_unsigned:
            HashKind(*this, JsonKind::Unsigned);
            // Values above the signed range wrap: 18446744073709551615 feeds the same eight bytes
            // as -1, and only the kind byte before them keeps the two apart.
            Int(static_cast<std::int64_t>(value.get<std::uint64_t>()));
            break;
        case nlohmann::json::value_t::number_float:
            HashKind(*this, JsonKind::Float);
            Double(value.get<double>());
            break;
        case nlohmann::json::value_t::string:
            HashKind(*this, JsonKind::Text);
            Text(value.get_ref<const std::string&>());
            break;
        case nlohmann::json::value_t::array:
            HashKind(*this, JsonKind::Array);
            Int(static_cast<std::int64_t>(value.size()));
            for (const nlohmann::json& item : value) Json(item);
            break;
        case nlohmann::json::value_t::object:
            HashKind(*this, JsonKind::Object);
            Int(static_cast<std::int64_t>(value.size()));
            for (const auto& [key, item] : value.items()) {
                Text(key);
                Json(item);
            }
            break;
        default:  // null, and what the state readers never give
            HashKind(*this, JsonKind::Null);
            break;
    }
}

std::uint64_t HashSceneState(const Scene& scene, const ComponentRegistry& registry) {
    StateHasher h;
    h.Text(scene.Name());
    for (const SceneObject* root : scene.Roots()) {
        // An inactive root is left out with everything below it.
        if (root->ActiveInHierarchy()) HashObject(h, *root, registry);
    }
    return h.Value();
}

}  // namespace engine
