/*
 * Turns a graph name into a parsed graph and keeps it, so later requests share one object. Get
 * looks in the map first; on a miss it checks the name and the file, then reads the JSON with a
 * scope that resolves templates and layers through the scene's runtime.
 */
#include "engine/anim/anim_graph_library.hpp"

#include "engine/anim/anim_graph_reader.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/data/field_codecs.hpp"
#include "engine/data/json_reader.hpp"
#include "engine/data/load_error.hpp"
#include "engine/data/template.hpp"

namespace engine {
namespace {

// Hook fields in graph files may name templates and layers, but no objects: a graph belongs
// to no file of objects.
class GraphScope : public CompileScope {
  public:
    explicit GraphScope(Runtime& runtime) : runtime_(runtime) {}
    int FindNode(std::string_view) const override { return -1; }
    std::vector<const ComponentType*> NodeComponents(int) const override { return {}; }
    const Template* FindTemplate(const std::string& name) override {
        return &runtime_.GetTemplate(name);
    }
    // -1 stands for a layer name the runtime does not know.
    int LayerByName(std::string_view name) const override {
        auto it = runtime_.Layers().find(name);
        return it == runtime_.Layers().end() ? -1 : it->second;
    }

  private:
    Runtime& runtime_;
};

// The name becomes part of a path, so "run" passes while "", "../run" and "a/b" are refused.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name.front() != '.' && name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

std::shared_ptr<const AnimGraph> AnimGraphLibrary::Get(const std::string& name) {
    if (auto it = graphs_.find(name); it != graphs_.end()) return it->second;
    Runtime& runtime = scene_.GetRuntime();
    std::filesystem::path file = runtime.AssetsDir() / "anim" / (name + ".json");
    if (!IsPlainName(name)) throw LoadError("no animation graph named '" + name + "'");
    if (!std::filesystem::exists(file)) {
        throw LoadError(file.string() + ": no such animation graph");
    }
    GraphScope scope(runtime);
    auto graph =
        std::make_shared<const AnimGraph>(ReadAnimGraph(ReadJsonFile(file), file.string(), &scope));
    // Stored only after a complete read: a file that throws leaves the map as it was, and the next
    // Get reads it again.
    graphs_.emplace(name, graph);
    return graph;
}

}  // namespace engine
