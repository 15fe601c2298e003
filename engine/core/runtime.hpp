#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/data/component_registry.hpp"
#include "engine/data/template.hpp"
#include "engine/input/input_state.hpp"
#include "engine/storage/settings_store.hpp"

namespace engine {

class Runtime;

/// Something outside the scene that takes part in every frame: the platform layer reads the
/// window's events into the input before the frame and draws after it; an input script
/// replays its events.
class FrameHook {
  public:
    virtual ~FrameHook() = default;
    /// Fills this frame's input (the input has already been cleared for the frame).
    virtual void BeforeFrame(Runtime& /*runtime*/) {}
    /// After the frame's ticks, routines and camera: draw.
    virtual void AfterFrame(Runtime& /*runtime*/) {}
};

/// How a runtime is set up.
struct RuntimeOptions {
    /// The game's data (scenes/, templates/, sprites/, ...).
    std::filesystem::path assetsDir = DefaultAssetsDir();
    /// The player's data (settings, saves); empty keeps settings in memory only.
    std::filesystem::path dataDir;
    /// Seed of the one random source.
    std::uint64_t seed = 1;

    /// $TENTHWAVE_ASSETS if set, else an installed game's own copy (../share/tenthwave/assets
    /// from its executable's folder), else the source tree's assets/ folder.
    static std::filesystem::path DefaultAssetsDir();
};

/// The engine: time, randomness, input, settings, templates and the active scene, and the
/// frame loop that runs them in the documented order.
class Runtime {
  public:
    explicit Runtime(RuntimeOptions options = {},
                     ComponentRegistry& registry = ComponentRegistry::Global());
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Time& GetTime() { return time_; }
    Random& GetRandom() { return random_; }
    InputState& Input() { return input_; }
    SettingsStore& Settings() { return *settings_; }
    TemplateLibrary& Templates() { return *templates_; }
    /// A template by name; throws LoadError if there is none.
    const Template& GetTemplate(const std::string& name) { return templates_->Get(name); }
    ComponentRegistry& Registry() { return *registry_; }
    /// Where each scene system runs in the frame (the engine's list, engine/frame_order.cpp).
    /// A program or test may add systems of its own to the list.
    SystemOrder& Systems() { return systems_; }
    const SystemOrder& Systems() const { return systems_; }
    const std::filesystem::path& AssetsDir() const { return options_.assetsDir; }
    const std::filesystem::path& DataDir() const { return options_.dataDir; }
    /// Layer names of assets/physics.json ("Player" → 9).
    const std::map<std::string, int, std::less<>>& Layers() const { return layers_; }

    /// The scene names in build order (assets/scenes/index.json).
    const std::vector<std::string>& BuildIndex() const { return buildIndex_; }
    /// Loads a scene now, replacing the active one. Throws LoadError (missing scene, bad data).
    Scene& LoadScene(const std::string& name);
    /// An empty active scene (tests build their objects in code).
    Scene& CreateEmptyScene(const std::string& name);
    /// Whether assets/scenes/ holds a scene of this name.
    bool HasScene(const std::string& name) const;
    /// Game code asks for scene changes this way: they happen at the end of the frame. A
    /// scene that does not exist is one warning line, and the current scene stays.
    void RequestSceneLoad(const std::string& name);
    void RequestSceneLoad(int buildIndex);
    void RequestReload();
    Scene* ActiveScene() { return scene_.get(); }
    /// How many scenes have been made active so far (a reload counts too): a watcher that
    /// sees it change knows a new scene started, even one of the same name.
    long long SceneLoads() const { return sceneLoads_; }

    /// Runs one frame of `unscaledSeconds`: input, physics steps, frame ticks, routines,
    /// camera, drawing, end-of-frame clean-up, then any requested scene change.
    void Frame(float unscaledSeconds);

    void AddFrameHook(FrameHook* hook) { hooks_.push_back(hook); }
    void RemoveFrameHook(FrameHook* hook) { std::erase(hooks_, hook); }

    /// Platform services (audio device, ads, web pages) by interface type.
    template <class T>
    void Provide(T* service) {
        services_[std::type_index(typeid(T))] = service;
    }
    template <class T>
    T* Service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    /// Whether the keyboard test keys of the game act (--debug-keys; off by default).
    bool DebugKeys() const { return debugKeys_; }
    void SetDebugKeys(bool on) { debugKeys_ = on; }

    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    /// Whether the program can end itself: a desktop process can; a page cannot (its last
    /// frame would stay on screen, frozen), so the game offers no way out there.
    bool CanQuit() const { return canQuit_; }
    void SetCanQuit(bool can) { canQuit_ = can; }

    /// The platform says the program is going away (`why`: sent to the background, its page
    /// hidden or closed, closed by the window manager): every AppGoingAwayHandler of the
    /// active scene keeps what it must now. Logs "Going away: <why>".
    void NotifyAppGoingAway(const std::string& why);

  private:
    void ApplyPendingSceneChange();
    std::filesystem::path SceneFile(const std::string& name) const;
    CompileContext Context();

    RuntimeOptions options_;
    ComponentRegistry* registry_;
    SystemOrder systems_;
    Time time_;
    Random random_;
    InputState input_;
    std::unique_ptr<SettingsStore> settings_;
    std::map<std::string, int, std::less<>> layers_;
    std::unique_ptr<TemplateLibrary> templates_;
    std::vector<std::string> buildIndex_;
    std::unique_ptr<Scene> scene_;
    std::optional<std::string> pendingScene_;
    std::vector<FrameHook*> hooks_;
    std::unordered_map<std::type_index, void*> services_;
    bool quitRequested_ = false;
    bool canQuit_ = true;
    bool debugKeys_ = false;
    long long sceneLoads_ = 0;
};

}  // namespace engine
