#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {

class Scene;
class SceneObject;
class ComponentRegistry;

/// A 64-bit hash of values fed one at a time (FNV-1a over their bytes). Numbers go in by their
/// bits, with -0 taken as 0 and every NaN as one NaN: states that compare equal hash equal,
/// and the hash does not depend on how a NaN came about.
class StateHasher {
  public:
    void Bytes(const void* data, std::size_t size);
    /// Its length first, so that "ab" + "c" and "a" + "bc" differ.
    void Text(std::string_view text);
    void Bool(bool value);
    void Int(std::int64_t value);
    void Float(float value);
    void Double(double value);
    /// A JSON value with its kind: objects in key order, arrays in order.
    void Json(const nlohmann::json& value);

    std::uint64_t Value() const { return hash_; }

  private:
    std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

/// The hash of a scene's working state, for telling whether two runs ended the same: every
/// object active in the hierarchy, in hierarchy order (roots in order, children in order),
/// with its name, tag, layer, local position, rotation and scale and its number of children,
/// and each of its components in attach order with its registered type name, whether it is
/// enabled and its working state as `registry` reads it by name (Describe's `d.State`).
/// Components the registry does not know count by their place only.
std::uint64_t HashSceneState(const Scene& scene, const ComponentRegistry& registry);

}  // namespace engine
