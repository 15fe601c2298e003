#include "engine/core/runtime.hpp"

#include <cstdlib>
#include <system_error>

#include "engine/core/app_going_away.hpp"
#include "engine/core/component.hpp"
#include "engine/core/log.hpp"
#include "engine/data/json_numbers.hpp"
#include "engine/data/json_reader.hpp"
#include "engine/data/load_error.hpp"
#include "engine/data/template.hpp"
#include "engine/frame_order.hpp"
#include "engine/platform/program_dir.hpp"

#ifndef TW_ASSETS_DIR
#define TW_ASSETS_DIR "assets"
#endif
// Where an installed game's data lies, from the folder of its executable (cmake --install).
#ifndef TW_INSTALLED_ASSETS
#define TW_INSTALLED_ASSETS "../share/tenthwave/assets"
#endif

namespace engine {
namespace {

// Scene names come from data and from the command line: plain names only.
bool IsPlainName(const std::string& name) {
    // Refusing separators and a leading dot keeps a name such as "../x" from leading out of the
    // scenes folder.
    return !name.empty() && name.front() != '.' && name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

std::filesystem::path RuntimeOptions::DefaultAssetsDir() {
    if (const char* env = std::getenv("TENTHWAVE_ASSETS"); env && *env) return env;
    // An installed game runs from any folder, without the source tree it was built from.
    if (std::filesystem::path program = ProgramDirectory(); !program.empty()) {
        std::filesystem::path installed = (program / TW_INSTALLED_ASSETS).lexically_normal();
        std::error_code error;
        if (std::filesystem::is_directory(installed / "scenes", error)) return installed;
    }
    return TW_ASSETS_DIR;
}

Runtime::Runtime(RuntimeOptions options, ComponentRegistry& registry)
    : options_(std::move(options)), registry_(&registry), random_(options_.seed) {
    ListEngineSystems(systems_);
    settings_ = std::make_unique<SettingsStore>(
        options_.dataDir.empty() ? std::filesystem::path() : options_.dataDir / "settings.json");

    std::filesystem::path physics = options_.assetsDir / "physics.json";
    if (std::filesystem::exists(physics)) {
        Json doc = ReadJsonFile(physics);
        if (doc.contains("layers") && doc["layers"].is_object()) {
            for (const auto& [name, value] : doc["layers"].items()) {
                std::optional<int> layer = JsonInt(value, 0, 31);
                // Only a JSON integer passes: 9 is accepted, while 9.0 and 32 are errors.
                if (!value.is_number_integer() || !layer) {
                    throw LoadError(physics.string() + ": layer '" + name + "' must be 0 to 31");
                }
                layers_[name] = *layer;
            }
        }
    }
    std::filesystem::path index = options_.assetsDir / "scenes" / "index.json";
    if (std::filesystem::exists(index)) {
        Json doc = ReadJsonFile(index);
        if (!doc.is_array()) throw LoadError(index.string() + ": expected a list of scene names");
        for (const Json& name : doc) {
            if (!name.is_string()) throw LoadError(index.string() + ": scene names are strings");
            buildIndex_.push_back(name.get<std::string>());
        }
    }
    // Comes after the layers are read, because the context hands templates a pointer to them. The
    // context's own templates pointer is still null here.
    templates_ = std::make_unique<TemplateLibrary>(options_.assetsDir / "templates", Context());
}

Runtime::~Runtime() {
    // Members declared after the scene, such as the hooks and services, would otherwise be
    // destroyed before it, while its components may still use them.
    scene_.reset();
}

CompileContext Runtime::Context() {
    CompileContext ctx;
    ctx.registry = registry_;
    ctx.templates = templates_.get();
    ctx.layers = &layers_;
    ctx.assetsDir = options_.assetsDir;
    return ctx;
}

Scene& Runtime::CreateEmptyScene(const std::string& name) {
    // Assignment alone would construct the new scene while the old one still lived.
    scene_.reset();
    scene_ = std::make_unique<Scene>(*this, name);
    ++sceneLoads_;
    return *scene_;
}

std::filesystem::path Runtime::SceneFile(const std::string& name) const {
    return options_.assetsDir / "scenes" / (name + ".json");
}

bool Runtime::HasScene(const std::string& name) const {
    return IsPlainName(name) && std::filesystem::exists(SceneFile(name));
}

Scene& Runtime::LoadScene(const std::string& name) {
    std::filesystem::path file = SceneFile(name);
    if (!HasScene(name)) throw LoadError("no scene named '" + name + "' (" + file.string() + ")");
    Json doc = ReadJsonFile(file);
    if (!doc.is_object() || !doc.contains("objects")) {
        throw LoadError(file.string() + ": a scene holds {\"objects\": [...]}");
    }
    // Everything up to here can throw and leave the old scene running; an error during building
    // leaves the new scene active instead.
    Blueprint blueprint = Blueprint::Compile(doc["objects"], file.string(), Context());
    // The old scene goes before the new one is built: nothing survives a scene change.
    scene_.reset();
    scene_ = std::make_unique<Scene>(*this, name);
    ++sceneLoads_;
    try {
        std::vector<SceneObject*> tops = blueprint.Build(*scene_, nullptr);
        scene_->FinishBuilding(tops);
    } catch (const LoadError& e) {
        // Found while the objects come to life (a body placed where the physics world cannot
        // hold one): the scene's file is the one to look at.
        throw LoadError(file.string() + ": " + e.what());
    }
    return *scene_;
}

void Runtime::RequestSceneLoad(const std::string& name) {
    // A running game that asks for a scene it does not have stays where it is.
    if (!HasScene(name)) {
        Warn("No scene named '" + name + "': staying in '" + (scene_ ? scene_->Name() : "") + "'");
        return;
    }
    // A later request in the same frame replaces an earlier one.
    pendingScene_ = name;
}

void Runtime::RequestSceneLoad(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildIndex_.size())) {
        Warn("No scene at build index " + std::to_string(buildIndex));
        return;
    }
    RequestSceneLoad(buildIndex_[static_cast<std::size_t>(buildIndex)]);
}

void Runtime::RequestReload() {
    if (scene_) RequestSceneLoad(scene_->Name());
}

void Runtime::ApplyPendingSceneChange() {
    if (!pendingScene_) return;
    std::string name = std::move(*pendingScene_);
    // Cleared before loading, so a request made while the new scene comes to life is kept for the
    // end of the next frame, and a failed load is not tried again.
    pendingScene_.reset();
    LoadScene(name);
}

void Runtime::NotifyAppGoingAway(const std::string& why) {
    Log("Going away: " + why);
    if (!scene_) return;
    for (AppGoingAwayHandler* handler : scene_->FindComponents<AppGoingAwayHandler>()) {
        const auto* component = dynamic_cast<const Component*>(handler);
        if (component && component->Enabled()) handler->OnAppGoingAway();
    }
}

// The frame, in order. Which systems run in each phase, and in what order, is the list in
// engine/frame_order.cpp.
void Runtime::Frame(float unscaledSeconds) {
    input_.BeginFrame();
    int steps = time_.BeginFrame(unscaledSeconds);
    // Set before the hooks run, so that their log lines already carry this frame's number.
    log::SetFrameClock(time_.FrameCount(), time_.UnscaledTime());
    for (FrameHook* hook : hooks_) hook->BeforeFrame(*this);  // the window's events, scripts
    if (scene_) {
        Scene& scene = *scene_;
        scene.Routines().BeginFrame(time_.FrameDelta());
        scene.RunSystems(SystemPhase::RouteInput);
        // With two steps, the physics ticks and the world step run twice in alternation before the
        // single round of frame ticks; with none, the frame ticks still run.
        for (int i = 0; i < steps; ++i) {
            time_.SetInPhysics(true);
            scene.RunPhysicsTicks();
            scene.RunSystems(SystemPhase::StepWorld, Time::kFixedStep);
            time_.SetInPhysics(false);
        }
        scene.RunFrameTicks();
        scene.RunRoutines();
        scene.RunSystems(SystemPhase::FollowAndLayout, time_.FrameDelta());
    }
    for (FrameHook* hook : hooks_) hook->AfterFrame(*this);  // drawing
    // Tested afresh, since a hook is handed the runtime and may have changed the scene.
    if (scene_) scene_->EndFrame();
    ApplyPendingSceneChange();
}

}  // namespace engine
