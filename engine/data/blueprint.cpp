/*
 * Turns the JSON object list of a data file into a flat list of nodes, and builds scene objects
 * from that list. Compiling takes two passes: the first walks the tree depth first, copies placed
 * templates in, merges overrides and records one node per object, parents before children; the
 * second compiles component fields. The passes share the node index, so the JSON kept for a node,
 * its placement and its depth sit at the same position in parallel lists. Building repeats the
 * pattern, creating objects and components first and setting fields afterwards, so a reference may
 * point forward in the file.
 */
#include "engine/data/blueprint.hpp"

#include <deque>

#include "engine/core/scene.hpp"
#include "engine/data/field_codecs.hpp"
#include "engine/data/json_numbers.hpp"
#include "engine/data/json_reader.hpp"
#include "engine/data/load_error.hpp"
#include "engine/data/nesting_check.hpp"
#include "engine/data/template.hpp"

namespace engine {
namespace {

// The message for an override keyed by a path that is not inside the placed template.
std::string OutsideTheTemplate(const std::string& inner, const std::string& templateRoot) {
    return "'" + inner + "' is not a path inside the template (its root is '" + templateRoot + "')";
}

}  // namespace

// Lives for one compile only and writes into the Blueprint it was given. It is also the scope
// handed to each field's compiler, which asks it for nodes, templates and layers. It and its
// merged JSON are gone once Blueprint::Compile returns, so a compiled field must not keep a
// reference to either.
class BlueprintCompiler : public CompileScope {
  public:
    BlueprintCompiler(Blueprint& out, const CompileContext& ctx) : out_(out), ctx_(ctx) {}

    // The order is fixed: CheckNesting runs before the recursive walk, and the walk finishes
    // before any field is compiled. `sources` receives the final JSON of each node in step with
    // out_.nodes_.
    void Compile(const Json& tops) {
        if (!tops.is_array()) Fail("", "", "expected a list of objects");
        CheckNesting(tops, out_.file_);
        std::vector<const Json*> sources;
        for (const Json& top : tops) AddNode(top, -1, sources);
        // Every object exists before any field is compiled, so references may point anywhere.
        for (std::size_t i = 0; i < sources.size(); ++i) CompileComponents(i, *sources[i]);
    }

    // Returns a node index, or -1 when nothing matches. The answer depends on currentNode_, the
    // object whose fields are being compiled, so the same text can name different objects from
    // different places.
    int FindNode(std::string_view path) const override {
        // Inside a template placed in this file, the template's own paths name its copy here;
        // inside one placed in another template, that template's paths name its copy too (the
        // innermost first), so an outer template may wire the objects it places.
        int at = currentNode_ < 0 ? -1 : placementOf_[static_cast<std::size_t>(currentNode_)];
        for (; at >= 0; at = placements_[static_cast<std::size_t>(at)].outer) {
            const Placement& in = placements_[static_cast<std::size_t>(at)];
            // The prefix has to end at a path boundary. With from "Hero" and to "Level/Hero2",
            // "Hero/Arm" becomes "Level/Hero2/Arm" and "Hero" becomes "Level/Hero2", while
            // "Heroine" is left alone. An empty `from` would match too much, so it is skipped.
            if (!in.from.empty() && path.substr(0, in.from.size()) == in.from &&
                (path.size() == in.from.size() || path[in.from.size()] == '/')) {
                int found = FindExact(in.to + std::string(path.substr(in.from.size())));
                // A miss is not final: the same text is tried against the enclosing placement
                // next, and after the last one as a path of this file.
                if (found >= 0) return found;
            }
        }
        return FindExact(path);
    }

    // Complete for every node during field compilation, because AddNode has already recorded the
    // component types of the whole file. `node` must be a valid index such as FindNode returns,
    // not -1.
    std::vector<const ComponentType*> NodeComponents(int node) const override {
        std::vector<const ComponentType*> types;
        for (const auto& c : out_.nodes_[static_cast<std::size_t>(node)].components) {
            types.push_back(c.type);
        }
        return types;
    }

    const Template* FindTemplate(const std::string& name) override {
        // A FieldError carries no location. CompileComponents catches it around compileField and
        // adds the object path and field name.
        if (!ctx_.templates) throw FieldError("no templates can be named here");
        return &ctx_.templates->Get(name);
    }

    int LayerByName(std::string_view name) const override {
        // A missing layer table and an unknown name both give -1, which AddNode reports as an
        // unknown layer.
        if (!ctx_.layers) return -1;
        auto it = ctx_.layers->find(name);
        return it == ctx_.layers->end() ? -1 : it->second;
    }

    std::filesystem::path AssetsDir() const override { return ctx_.assetsDir; }

  private:
    /// A template placed in the file: references written in the template as "from/..." mean
    /// "to/..." here. `outer` is the placement this one is inside (-1: none).
    struct Placement {
        std::string from;
        std::string to;
        int outer = -1;
    };

    int FindExact(std::string_view path) const {
        // Nodes are in depth-first order, so when siblings share a name the one written first is
        // found.
        for (std::size_t i = 0; i < out_.nodes_.size(); ++i) {
            if (out_.nodes_[i].path == path) return static_cast<int>(i);
        }
        return -1;
    }

    // What {"template": name} names: one object, or the list of a template of several.
    const Json* TemplateSource(const Json& j, const std::string& at) {
        // The caller must have checked that "template" is present, since indexing a const JSON
        // object with an absent key is not allowed.
        const Json& name = j["template"];
        if (!name.is_string()) Fail(at, "template", "expected a template name");
        if (!ctx_.templates) Fail(at, "template", "templates cannot be placed here");
        const Json* source = nullptr;
        try {
            source = &ctx_.templates->Source(name.get<std::string>());
        } catch (const LoadError& e) {
            // Rethrown through Fail so that the message names the file and place that asked for
            // the template.
            Fail(at, "template", e.what());
        }
        // Counts placements over the whole compile and never goes down, unlike the chain in
        // PlacementGuard. It therefore also stops templates that contain no cycle but multiply:
        // ten copies of ten copies, five levels deep, would pass 10000.
        if (++expansions_ > kMaxExpansions) {
            Fail(at, "template", "templates placed inside each other without end");
        }
        return source;
    }

    // {"template": "SoundManager", "name": ..., "position": ...}: a copy of the template's
    // object, with the object keys given beside "template" replacing the template's. The
    // children are not copied (they are most of a panel): `children` points to the template's
    // own, which the library keeps while the file compiles.
    const Json& ExpandTemplate(const Json& j, const Json* source, const std::string& at,
                               std::string& rootName, const Json*& children) {
        if (!source->is_object()) Fail(at, "template", "the template's object is not an object");
        Json merged = Json::object();
        for (const auto& [key, value] : source->items()) {
            if (key != "children") merged[key] = value;
        }
        if (auto inner = source->find("children"); inner != source->end()) children = &*inner;
        // Read before the placement's own keys are merged, because it must be the name the
        // template's own references use. A template "Hero" placed with "name": "Hero2" gives
        // rootName "Hero", while the merged object is called "Hero2".
        rootName = merged.value("name", "");
        for (const auto& [key, value] : j.items()) {
            if (key == "template" || key == "overrides") continue;
            if (key == "components" || key == "children") {
                // Component changes go through "overrides" instead. Accepting a list here would
                // replace the template's whole list in the merge below.
                Fail(at, key, "a placed template takes no components or children of its own");
            }
            merged[key] = value;
        }
        // A deque keeps references to its elements valid when more are pushed at the back. The
        // returned reference, and the pointers to it in `sources`, are used long after further
        // templates have been expanded.
        expanded_.push_back(std::move(merged));
        return expanded_.back();
    }

    // "overrides": {"Hero/Arm": {"PlayerShoot": {"resting": 5}, "active": false}} on a placed
    // template: keyed by the object's path inside the template (as the template's own
    // references write it), then by object key or component type. Registered under the
    // objects' paths in this file, so they reach objects of templates placed inside it too.
    // Returns the paths it registered, to check afterwards that each found its object.
    std::vector<std::string> RegisterOverrides(const Json& placed, const std::string& templateRoot,
                                               const std::string& placedPath) {
        std::vector<std::string> registered;
        if (!placed.contains("overrides")) return registered;
        const Json& overrides = placed["overrides"];
        if (!overrides.is_object())
            Fail(placedPath, "overrides", "expected an object keyed by object path");
        for (const auto& [inner, changes] : overrides.items()) {
            // Accepts the root itself or a path below it. For root "Hero", both "Hero" and
            // "Hero/Arm" pass, but "Heroine" fails on the character after the prefix.
            bool inside = inner == templateRoot ||
                          (inner.size() > templateRoot.size() && inner.starts_with(templateRoot) &&
                           inner[templateRoot.size()] == '/');
            if (!inside) {
                Fail(placedPath, "overrides", OutsideTheTemplate(inner, templateRoot));
            }
            if (!changes.is_object()) {
                Fail(placedPath, "overrides", "'" + inner + "': expected an object");
            }
            // Swaps the template's root for the place of this copy: with root "Hero" placed at
            // "Level/Hero2", "Hero/Arm" is registered as "Level/Hero2/Arm", and "Hero" as
            // "Level/Hero2".
            std::string path = placedPath + inner.substr(templateRoot.size());
            AddOverride(path, changes, placedPath, inner);
            registered.push_back(path);
        }
        return registered;
    }

    // Keeps the changes for the object at `path` until it is added.
    void AddOverride(const std::string& path, const Json& changes, const std::string& placedPath,
                     const std::string& inner) {
        // Creates the entry even when `changes` is empty, so an override of {} must still name an
        // existing object to pass CheckOverridesFound.
        Json& pending = overrides_[path];
        // An override written further out wins over one of a template placed inside.
        for (const auto& [key, value] : changes.items()) {
            // Placements register from the outside in, so whatever is already here came from
            // further out and is kept. If the outer one sets PlayerShoot's "resting" to 5 and the
            // inner one sets it to 3, 5 stays; other PlayerShoot fields given only by the inner
            // one are still added.
            if (!pending.contains(key)) {
                pending[key] = value;
            } else if (value.is_object() && pending[key].is_object()) {
                for (const auto& [field, v] : value.items()) {
                    if (!pending[key].contains(field)) pending[key][field] = v;
                }
            }
        }
        overrideOrigin_[path] = {placedPath, inner};
    }

    // Once a placed template's objects are all added, each of its overrides has found one.
    void CheckOverridesFound(const std::vector<std::string>& registered,
                             const std::string& templateName) {
        for (const std::string& path : registered) {
            // ApplyOverrides erases an entry when its object turns up, so an entry still present
            // means that no object had this path. The check is only meaningful after the whole
            // subtree has been added.
            if (overrides_.count(path) == 0) continue;
            const auto& [placedPath, inner] = overrideOrigin_[path];
            Fail(placedPath, "overrides",
                 "no object '" + inner + "' in template '" + templateName + "'");
        }
    }

    // {"template": "LevelBase", "overrides": {...}} naming a template of several objects: its
    // objects become top-level objects of this file, in their order. They keep the paths the
    // template gives them, so references between them and to the rest of the file need no
    // mapping; that is why such a template is placed at the top of a file only. Overrides are
    // keyed by those paths.
    void AddGroup(const Json& placed, const Json& members, int parent,
                  std::vector<const Json*>& sources, const std::string& at, int placement) {
        const std::string name = placed["template"].get<std::string>();
        if (parent >= 0) {
            Fail(
                at, "template",
                "template '" + name + "' holds several objects: it is placed at the top of a file");
        }
        for (const auto& [key, value] : placed.items()) {
            if (key != "template" && key != "overrides") {
                Fail(at, key,
                     "template '" + name + "' holds several objects: it takes only overrides");
            }
        }
        std::vector<std::string> registered;
        if (placed.contains("overrides")) {
            const Json& overrides = placed["overrides"];
            if (!overrides.is_object())
                Fail(at, "overrides", "expected an object keyed by object path");
            for (const auto& [inner, changes] : overrides.items()) {
                if (!changes.is_object()) {
                    Fail(at, "overrides", "'" + inner + "': expected an object");
                }
                // The path is used unchanged because the members keep their own paths. It has to
                // be registered before the loop below adds them, as overrides are applied at the
                // moment a node is added.
                AddOverride(inner, changes, at, inner);
                registered.push_back(inner);
            }
        }
        // Members go back through AddNode, so one may itself be a placed template, or name another
        // group, since the parent is still -1.
        for (const Json& member : members) AddNode(member, -1, sources, placement);
        CheckOverridesFound(registered, name);
    }

    // Decides whether ApplyOverrides takes a key as an object setting or as a component type. Keep
    // it in step with the settings AddNode reads: one handled there but missing here would be
    // looked up as a component.
    static bool IsObjectKey(const std::string& key) {
        return key == "tag" || key == "layer" || key == "active" || key == "position" ||
               key == "rotation" || key == "scale";
    }

    // The object keys and component fields an override gives this node, applied as if the
    // template had written them: returns the node's JSON with them merged in.
    const Json& ApplyOverrides(const Json& j, const std::string& path) {
        auto it = overrides_.find(path);
        if (it == overrides_.end()) return j;
        Json merged = Json::object();
        for (const auto& [key, value] : j.items()) {
            // The children are left out to avoid copying a whole subtree. AddNode has already
            // taken its pointer to them, so nothing is lost to the walk.
            if (key != "children") merged[key] = value;
        }
        for (const auto& [key, value] : it->second.items()) {
            if (IsObjectKey(key)) {
                merged[key] = value;
                continue;
            }
            if (key == "name" || key == "components" || key == "children" || key == "template") {
                Fail(path, key, "an override cannot change an object's " + key);
            }
            if (!value.is_object()) {
                Fail(path, key, "expected the fields of component " + key + " or an object key");
            }
            // Points into merged["components"], so it must be used before `merged` is moved away
            // below. The search goes through the full list, since stopping at the first match
            // would hide a second component of the same type.
            Json* target = nullptr;
            if (merged.contains("components") && merged["components"].is_array()) {
                for (Json& c : merged["components"]) {
                    if (!c.is_object() || c.value("type", "") != key) continue;
                    if (target)
                        Fail(path, key, "two components " + key + " here: which one to override?");
                    target = &c;
                }
            }
            if (!target) Fail(path, key, "unknown component '" + key + "' on this object");
            for (const auto& [field, v] : value.items()) {
                if (field == "type")
                    Fail(path, field, "an override cannot change a component's type");
                (*target)[field] = v;
            }
        }
        // Erasing marks the override as found for CheckOverridesFound. It also means that, among
        // siblings with the same path, only the first takes the changes.
        overrides_.erase(it);
        expanded_.push_back(std::move(merged));
        return expanded_.back();
    }

    // Builds "file: object 'path': field 'name': message", leaving out the object or field part
    // when that argument is empty.
    [[noreturn]] void Fail(const std::string& path, const std::string& field,
                           const std::string& message) const {
        std::string text = out_.file_ + ":";
        if (!path.empty()) text += " object '" + path + "':";
        if (!field.empty()) text += " field '" + field + "':";
        throw LoadError(text + " " + message);
    }

    // Reports a wrong shape through `ok` and leaves the error to the caller, but a number out of
    // range fails at once in Coordinate. [3, 4] reads as (3, 4, 0).
    Vec3 ReadVector(const Json& j, Vec3 fallback, bool& ok, const std::string& path,
                    const std::string& key) const {
        ok = j.is_array() && (j.size() == 2 || j.size() == 3);
        if (!ok) return fallback;
        for (const Json& v : j) ok = ok && v.is_number();
        if (!ok) return fallback;
        return {Coordinate(j[0], path, key), Coordinate(j[1], path, key),
                j.size() == 3 ? Coordinate(j[2], path, key) : 0.0f};
    }

    // Positions, rotations and scales far beyond any level (or beyond float range) would only
    // reach the physics library as infinities or lose all precision; they are load errors.
    static constexpr double kMaxCoordinate = 1e6;
    float Coordinate(const Json& j, const std::string& path, const std::string& key) const {
        std::optional<float> v = JsonFloat(j);
        // The limit itself is allowed: 1000000 passes and 1000001 does not.
        if (!v || std::fabs(*v) > kMaxCoordinate) {
            Fail(path, key,
                 "numbers must be finite and within " +
                     std::to_string(static_cast<long>(kMaxCoordinate)) + " either way, found " +
                     j.dump());
        }
        return *v;
    }

    // Templates being placed around the object now being added, outermost first.
    class PlacementGuard {
      public:
        // Does nothing for an object without a template name; TemplateSource reports a name of the
        // wrong type. When the constructor throws, it has pushed nothing, so the chain needs no
        // undoing.
        PlacementGuard(BlueprintCompiler& compiler, const Json& placed, const std::string& at)
            : chain_(compiler.placing_) {
            auto name = placed.find("template");
            if (name == placed.end() || !name->is_string()) return;
            const std::string& text = name->get_ref<const std::string&>();
            for (const std::string& outer : chain_) {
                if (outer != text) continue;
                std::string cycle;
                bool inCycle = false;
                // Lists only the part of the chain that repeats: with A, B, C being placed and B
                // named again, the text is "B > C > B", without A.
                for (const std::string& t : chain_) {
                    inCycle = inCycle || t == text;
                    if (inCycle) cycle += t + " > ";
                }
                cycle += text;
                compiler.Fail(at, "template", "templates placed inside themselves: " + cycle);
            }
            chain_.push_back(text);
            pushed_ = true;
        }
        ~PlacementGuard() {
            if (pushed_) chain_.pop_back();
        }
        PlacementGuard(const PlacementGuard&) = delete;
        PlacementGuard& operator=(const PlacementGuard&) = delete;

      private:
        std::vector<std::string>& chain_;
        bool pushed_ = false;
    };

    // Adds one object and, recursively, everything below it. `parent` is a node index or -1, and
    // `placement` is the innermost template copy around the object, or -1.
    void AddNode(const Json& placed, int parent, std::vector<const Json*>& sources,
                 int placement = -1) {
        std::string parentPath =
            parent < 0 ? "" : out_.nodes_[static_cast<std::size_t>(parent)].path + "/";
        if (!placed.is_object()) Fail(parentPath, "", "expected an object");
        // Placing a template adds no level by itself, but the objects inside it count from where
        // it is placed. CheckNesting sees only the file's own JSON, so this is where the depth of
        // the expanded tree is limited.
        const int depth = parent < 0 ? 1 : depths_[static_cast<std::size_t>(parent)] + 1;
        if (depth > kMaxObjectDepth) {
            Fail(ShortObjectPath(out_.nodes_[static_cast<std::size_t>(parent)].path), "children",
                 "objects nested more than " + std::to_string(kMaxObjectDepth) +
                     " deep (placed templates count)");
        }
        bool isTemplate = placed.contains("template");
        // Must stay a named local: it keeps the template on the chain until this call returns,
        // through the recursion into children or AddGroup. Siblings may place the same template,
        // because each one is popped before the next starts.
        PlacementGuard guard(*this, placed, parentPath);
        const Json* source = isTemplate ? TemplateSource(placed, parentPath) : nullptr;
        if (source && source->is_array()) {
            AddGroup(placed, *source, parent, sources, parentPath, placement);
            return;
        }
        std::string templateRoot;
        const Json* children = nullptr;
        const Json& expanded =
            isTemplate ? ExpandTemplate(placed, source, parentPath, templateRoot, children)
                       : placed;
        if (!isTemplate && placed.contains("children")) children = &placed["children"];
        if (!expanded.contains("name") || !expanded["name"].is_string()) {
            Fail(parentPath, "", "every object needs a \"name\" string");
        }
        Blueprint::Node node;
        node.name = expanded["name"].get<std::string>();
        node.path = parentPath + node.name;
        node.parent = parent;
        std::vector<std::string> overridden;
        if (isTemplate) {
            // From here on `placement` means this copy, for the root as well as its children, so
            // their references are tried against it first and then against the one it is nested
            // in.
            placements_.push_back({templateRoot, node.path, placement});
            placement = static_cast<int>(placements_.size()) - 1;
            // Has to come before ApplyOverrides below, since an override may be aimed at the root
            // itself.
            overridden = RegisterOverrides(placed, templateRoot, node.path);
        } else if (placed.contains("overrides")) {
            Fail(node.path, "overrides", "only a placed template takes overrides");
        }
        const Json& j = ApplyOverrides(expanded, node.path);
        for (const auto& [key, value] : j.items()) {
            bool ok = true;
            if (key == "name" || key == "components" || key == "children") {
                continue;
            } else if (key == "tag") {
                ok = value.is_string();
                if (ok) node.tag = value.get<std::string>();
            } else if (key == "layer") {
                if (value.is_string()) {
                    node.layer = LayerByName(value.get<std::string>());
                    if (node.layer < 0)
                        Fail(node.path, key, "unknown layer '" + value.get<std::string>() + "'");
                } else {
                    std::optional<int> layer = JsonInt(value, 0, 31);
                    if (!layer)
                        Fail(node.path, key,
                             "layer numbers are 0 to 31, found " + QuoteJson(value));
                    node.layer = *layer;
                }
            } else if (key == "active") {
                ok = value.is_boolean();
                if (ok) node.active = value.get<bool>();
            } else if (key == "position") {
                node.position = ReadVector(value, {}, ok, node.path, key);
            } else if (key == "rotation") {
                ok = value.is_number();
                if (ok) node.rotation = Coordinate(value, node.path, key);
            } else if (key == "scale") {
                Vec3 s = ReadVector(value, {1, 1, 1}, ok, node.path, key);
                // ReadVector fills a missing z with 0, which suits a position but as a scale would
                // collapse z. [2, 3] becomes (2, 3, 1).
                if (ok && value.size() == 2) s.z = 1;
                node.scale = s;
            } else {
                Fail(node.path, key, "unknown object key");
            }
            if (!ok) Fail(node.path, key, "wrong type (" + JsonTypeName(value) + ")");
        }
        if (j.contains("components")) {
            const Json& list = j["components"];
            if (!list.is_array()) Fail(node.path, "components", "expected a list");
            for (const Json& c : list) {
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                    Fail(node.path, "components", "each component needs a \"type\" string");
                }
                const std::string typeName = c["type"].get<std::string>();
                const ComponentType* type = ctx_.registry->Find(typeName);
                if (!type) Fail(node.path, "", "unknown component '" + typeName + "'");
                Blueprint::ComponentEntry entry;
                entry.type = type;
                // Adds exactly one entry per list element, in order. CompileComponents and Build
                // both match components by this position.
                node.components.push_back(std::move(entry));
            }
        }
        // Recursion passes an index rather than a reference, because adding children can
        // reallocate nodes_. The node, placement, depth and source are all pushed before the
        // children, which keeps the lists aligned and puts parents first.
        int index = static_cast<int>(out_.nodes_.size());
        out_.nodes_.push_back(std::move(node));
        placementOf_.push_back(placement);
        depths_.push_back(depth);
        sources.push_back(&j);
        if (children) {
            if (!children->is_array()) Fail(out_.nodes_.back().path, "children", "expected a list");
            for (const Json& child : *children) AddNode(child, index, sources, placement);
        }
        if (isTemplate) CheckOverridesFound(overridden, placed["template"].get<std::string>());
    }

    void CompileComponents(std::size_t index, const Json& j) {
        if (!j.contains("components")) return;
        // Sets the viewpoint for FindNode, so it must be set before any field is compiled.
        currentNode_ = static_cast<int>(index);
        const Json& list = j["components"];
        for (std::size_t ci = 0; ci < list.size(); ++ci) {
            const Json& c = list[ci];
            // No nodes are added during this pass, so references into nodes_ hold.
            Blueprint::ComponentEntry& entry = out_.nodes_[index].components[ci];
            const std::string& path = out_.nodes_[index].path;
            for (const auto& [key, value] : c.items()) {
                if (key == "type") continue;
                if (key == "enabled") {
                    if (!value.is_boolean()) Fail(path, key, "expected true or false");
                    entry.enabled = value.get<bool>();
                    continue;
                }
                if (!entry.type->hasField(key)) {
                    // Only picks a clearer message for a name that exists on the component but
                    // cannot be set from data; both cases are errors.
                    if (entry.type->hasState(key)) {
                        Fail(path, key,
                             "working state of " + entry.type->name + ", not settable from data");
                    }
                    Fail(path, key, "unknown field of " + entry.type->name);
                }
                try {
                    entry.fields.push_back(entry.type->compileField(key, value, *this));
                } catch (const FieldError& e) {
                    Fail(path, key, e.what());
                }
            }
            // Looks at the merged JSON, so a required field supplied by an override counts as set.
            for (const std::string& name : entry.type->missingRequired(c)) {
                Fail(path, name, "required by " + entry.type->name + ", not set");
            }
        }
    }

    Blueprint& out_;
    // `templates` and `layers` may be null and are tested where they are used; `registry` must be
    // set, because AddNode uses it without a test.
    CompileContext ctx_;
    std::vector<Placement> placements_;  // in the order they were placed
    std::vector<int> placementOf_;       // by node index: its innermost placement, or -1
    std::vector<int> depths_;            // by node index: 1 for a top-level object
    std::vector<std::string> placing_;   // see PlacementGuard
    std::deque<Json> expanded_;          // placed templates; the sources point into it
    std::map<std::string, Json, std::less<>> overrides_;  // by object path, until applied
    std::map<std::string, std::pair<std::string, std::string>>
        overrideOrigin_;  // placed at, as written
    int currentNode_ = -1;
    int expansions_ = 0;
    static constexpr int kMaxExpansions = 10000;
};

// Any error leaves as an exception, so a caller never receives a half-compiled Blueprint.
Blueprint Blueprint::Compile(const Json& tops, const std::string& file, const CompileContext& ctx) {
    Blueprint out;
    out.file_ = file;
    BlueprintCompiler compiler(out, ctx);
    compiler.Compile(tops);
    return out;
}

// Creates a fresh set of objects on each call and returns only the top ones. It does not start
// their lifecycle: the caller passes the returned tops to Scene::FinishBuilding for that.
std::vector<SceneObject*> Blueprint::Build(Scene& scene, SceneObject* parent) const {
    std::vector<SceneObject*> objects;
    objects.reserve(nodes_.size());
    std::vector<SceneObject*> tops;
    for (const Node& node : nodes_) {
        // Parents precede their children in nodes_, so the parent's object is already in the list.
        // Nodes without a parent go under `parent`, or to the scene's top level when it is null.
        SceneObject* under =
            node.parent < 0 ? parent : objects[static_cast<std::size_t>(node.parent)];
        SceneObject* o = scene.CreateForBuilding(node.name, under);
        o->SetTag(node.tag);
        o->SetLayer(node.layer);
        o->SetActive(node.active);
        o->SetLocalPosition(node.position);
        o->SetLocalRotation(node.rotation);
        o->SetLocalScale(node.scale);
        for (const ComponentEntry& entry : node.components) {
            Component* c = o->Attach(entry.type->create());
            c->SetEnabled(entry.enabled);
        }
        objects.push_back(o);
        if (node.parent < 0) tops.push_back(o);
    }
    // Holds this copy's objects in node order, so an index that FindNode gave at compile time
    // selects the matching object of this copy.
    InstanceLinks links{objects};
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const auto& components = objects[i]->Components();
        for (std::size_t ci = 0; ci < nodes_[i].components.size(); ++ci) {
            // Fields are set only now that all objects and components exist; doing it in the loop
            // above would leave references to later nodes with nothing to point at.
            for (const auto& set : nodes_[i].components[ci].fields) set(*components[ci], links);
        }
    }
    return tops;
}

}  // namespace engine
