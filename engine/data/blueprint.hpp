#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/data/component_registry.hpp"
#include "engine/data/describe.hpp"

namespace engine {

class Scene;
class SceneObject;
class TemplateLibrary;

/// What compiling a file may look up besides the file itself.
struct CompileContext {
    ComponentRegistry* registry = nullptr;
    TemplateLibrary* templates = nullptr;
    const std::map<std::string, int, std::less<>>* layers = nullptr;
    std::filesystem::path assetsDir;  ///< the game's data folder; empty when none is known
};

/// A scene or template file, checked and compiled: the objects, their components and their
/// field values, ready to be built into a scene any number of times.
///
/// An object in a file:
///     {"name": "Hero", "tag": "Player", "layer": 9, "active": true,
///      "position": [0, 1], "rotation": 0, "scale": [1, 1, 1],
///      "components": [{"type": "PlayerMovement", "speed": 350, "Groundcheck": "Hero/Feet"}],
///      "children": [ ...objects... ]}
/// References name objects by their path from the file's top level. A scene may place a
/// template: {"template": "SoundManager", "position": [0, 0]} (object keys beside "template"
/// replace the template's); references inside it keep working under the new path, and the
/// placed copy is compiled in place, so it may refer to the scene's other objects. A template
/// placed inside another is the same: its references, and those its placement's overrides
/// write, name its own objects by its paths and the outer template's objects by the outer
/// template's paths (the innermost placement that has the object wins).
/// A placed template may change the designer values of its objects without copying them:
///     {"template": "Hero", "position": [-3, 0], "overrides": {
///         "Hero": {"PlayerMovement": {"speed": 320}},
///         "Hero/Arm/WeaponManager/AK": {"active": true, "Gun": {"delay": 0.2}}}}
/// Keys are object paths inside the template, as the template's own references write them;
/// under each, object keys (tag, layer, active, position, rotation, scale) and component
/// types whose fields compile exactly as if the template had written them. An unknown path,
/// component or field is a load error naming this file, the object and the field.
/// A template may hold several objects ({"objects": [...]}, the parts every level shares):
///     {"template": "LevelBase", "overrides": {"WaveDirector": {"EnemySpawnerScript": {...}}}}
/// placed at the top of a file, its objects become top-level objects there, in their order and
/// under their own paths, which the overrides use as keys. It takes no other keys.
class Blueprint {
  public:
    /// Compiles the objects of `tops` (a JSON array of objects). Throws LoadError naming
    /// `file`, the object path and the field.
    static Blueprint Compile(const Json& tops, const std::string& file, const CompileContext& ctx);

    /// Builds the file's objects into `scene` under `parent` without running any lifecycle
    /// (Scene::FinishBuilding does that); returns the top-level objects.
    std::vector<SceneObject*> Build(Scene& scene, SceneObject* parent) const;

    const std::string& File() const { return file_; }
    std::size_t NodeCount() const { return nodes_.size(); }

  private:
    struct ComponentEntry {
        const ComponentType* type = nullptr;
        bool enabled = true;
        std::vector<FieldSetter<Component>> fields;
    };
    struct Node {
        std::string name;
        std::string path;
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        Vec3 position;
        float rotation = 0;
        Vec3 scale{1, 1, 1};
        int parent = -1;
        std::vector<ComponentEntry> components;
    };
    friend class BlueprintCompiler;
    std::string file_;
    std::vector<Node> nodes_;  // parents before their children
};

}  // namespace engine
