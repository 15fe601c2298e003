/*
 * Loads templates by name and builds copies of them. The library keeps two caches: compiled
 * templates, filled by Get and Add, and plain JSON for templates that have only been placed,
 * filled by Source. Compile registers a template before building its blueprint, and the compile
 * context points back to the library, so templates that refer to each other meet in the same
 * cache.
 */
#include "engine/data/template.hpp"

#include "engine/core/scene.hpp"
#include "engine/data/json_reader.hpp"
#include "engine/data/load_error.hpp"
#include "engine/data/nesting_check.hpp"

namespace engine {

SceneObject* Template::Instantiate(Scene& scene, SceneObject* parent, Vec3 position,
                                   float rotation) const {
    std::vector<SceneObject*> tops = blueprint_.Build(scene, parent);
    // Compile passes the blueprint a list of exactly one object, so the first top is the root. The
    // position and rotation set next replace what the file gave it.
    SceneObject* root = tops.front();
    root->SetPosition(position);
    root->SetRotation(rotation);
    return root;
}

TemplateLibrary::TemplateLibrary(std::filesystem::path directory, CompileContext ctx)
    : directory_(std::move(directory)), ctx_(ctx) {
    // The context holds this library's address, so the library must stay where it was constructed.
    ctx_.templates = this;
}

bool TemplateLibrary::Exists(const std::string& name) const {
    return templates_.count(name) != 0 || std::filesystem::exists(directory_ / (name + ".json"));
}

std::filesystem::path TemplateLibrary::FileOf(const std::string& name) const {
    // Names come from data files: keep them to plain file names inside the templates folder.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.front() == '.') {
        throw LoadError("no template named '" + name + "'");
    }
    std::filesystem::path file = directory_ / (name + ".json");
    if (!std::filesystem::exists(file))
        throw LoadError("no template named '" + name + "' (" + file.string() + ")");
    return file;
}

const Template& TemplateLibrary::Get(const std::string& name) {
    // The map owns templates through pointers, so a returned reference survives later loads, until
    // Add replaces that name.
    if (auto it = templates_.find(name); it != templates_.end()) return *it->second;
    std::filesystem::path file = FileOf(name);
    return Compile(name, ReadJsonFile(file), file.string());
}

const Json& TemplateLibrary::Source(const std::string& name) {
    // Compiled templates come first, so one added from memory is used even when a file has the
    // same name.
    if (auto it = templates_.find(name); it != templates_.end()) return it->second->Source();
    if (auto it = sources_.find(name); it != sources_.end()) return it->second;
    std::filesystem::path file = FileOf(name);
    Json document = ReadJsonFile(file);
    // A template of several objects ({"objects": [...]}) is only ever placed, never spawned.
    const bool several = document.is_object() && document.contains("objects");
    // When a document has both keys, "objects" wins.
    const char* key = several ? "objects" : "object";
    if (!document.is_object() || !document.contains(key) ||
        (several && !document[key].is_array())) {
        throw LoadError(file.string() +
                        ": a template holds one object, {\"object\": {...}}, or a list of "
                        "objects to place, {\"objects\": [...]}");
    }
    // Checked before a placement copies it: copying walks objects recursively.
    CheckNesting(document[key], file.string());
    return sources_.emplace(name, std::move(document[key])).first->second;
}

const Template& TemplateLibrary::Add(const std::string& name, const Json& document) {
    // The old template is destroyed first: references to it end here, and it does not come back if
    // the new document fails.
    templates_.erase(name);
    return Compile(name, document, "template " + name);
}

const Template& TemplateLibrary::Compile(const std::string& name, const Json& document,
                                         const std::string& file) {
    // Entered before compiling, so that a template that names itself (or a cycle) finds it.
    auto& slot = templates_[name];
    slot = std::make_unique<Template>();
    slot->name_ = name;
    Template* made = slot.get();
    try {
        // Tested before the missing "object" case, so that a list gets the message explaining how
        // it may be used.
        if (document.is_object() && document.contains("objects")) {
            throw LoadError(file + ": a template of several objects is placed by a file " +
                            "({\"template\": \"" + name + "\"}), not spawned");
        }
        if (!document.is_object() || !document.contains("object")) {
            throw LoadError(file + ": a template holds one object: {\"object\": {...}}");
        }
        // Checked before anything copies it: copying and compiling walk objects recursively.
        CheckNesting(document["object"], file);
        // Set before the blueprint is compiled, so that Source, asked for this name meanwhile,
        // returns the object and not null.
        made->source_ = document["object"];
        made->blueprint_ = Blueprint::Compile(Json::array({document["object"]}), file, ctx_);
    } catch (...) {
        // Without this, the next Get would find the half-made entry and return it as a finished
        // template. The rethrow keeps the original error.
        templates_.erase(name);
        throw;
    }
    return *made;
}

}  // namespace engine
