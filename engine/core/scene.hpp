#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/scene_system.hpp"
#include "engine/routine/routine_scheduler.hpp"

namespace engine {

class Runtime;
class Template;

/// The running scene: owns its objects, runs their components' ticks in creation order and
/// their routines, runs its systems in the places the runtime's SystemOrder gives them, and
/// reclaims spawned copies that have been deactivated.
class Scene {
  public:
    Scene(Runtime& runtime, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    Runtime& GetRuntime() const { return *runtime_; }

    /// A new, empty, active object under `parent` (null: at the top level).
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    /// A copy of `prefab` at a world position and rotation (degrees), optionally under a
    /// parent. Its components run OnCreate and OnActivate before Spawn returns.
    SceneObject* Spawn(const Template& prefab, Vec3 position, float rotation = 0,
                       SceneObject* parent = nullptr);
    /// Destroys the object and its children at the end of the frame.
    void Destroy(SceneObject* object);

    // Searches look at objects that are active in the hierarchy only, in hierarchy order.
    SceneObject* FindByName(std::string_view name) const;
    SceneObject* FindByTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllByTag(std::string_view tag) const;
    template <class T>
    T* FindComponent() const {
        for (Component* c : components_) {
            // The type first: it is read from the component, the object is one step further.
            auto* t = ComponentCast<T>(c);
            if (t && c->Object().ActiveInHierarchy()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> out;
        for (Component* c : components_) {
            auto* t = ComponentCast<T>(c);
            if (t && c->Object().ActiveInHierarchy()) out.push_back(t);
        }
        return out;
    }

    /// Calls visit(Component*) for every component whose object is active in the hierarchy,
    /// in attach order, as FindComponents sees them: for a reader wanting several kinds, one
    /// walk instead of one per kind. The visit must not destroy or attach components.
    template <class Visit>
    void ForEachActiveComponent(Visit&& visit) const {
        for (Component* c : components_) {
            if (c && c->Object().ActiveInHierarchy()) visit(c);
        }
    }

    /// The components that may draw (Component::MayDraw), in attach order, whether active or
    /// not; null where one left during this frame.
    const std::vector<Component*>& DrawingComponents() const { return drawing_; }

    /// Top-level objects in order.
    const std::vector<SceneObject*>& Roots() const { return roots_; }
    std::size_t ObjectCount() const { return objects_.size(); }
    std::size_t ComponentCount() const { return componentCount_; }

    /// The scene's system of type T, created on first use. Where it runs in the frame does not
    /// depend on when it was created: SystemOrder says.
    template <class T>
    T& System() {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        if (it != systemIndex_.end()) return static_cast<T&>(*systems_[it->second]);
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        systemIndex_.emplace(std::type_index(typeid(T)), systems_.size());
        systems_.push_back(std::move(owned));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(systems_[it->second].get());
    }

    // Frame phases, run by Runtime::Frame in its order.
    /// The systems of `phase`, in the runtime's SystemOrder (those this scene has).
    void RunSystems(SystemPhase phase, float seconds = 0);
    /// The PhysicsTick of every component that has one (starting those not yet started).
    void RunPhysicsTicks();
    /// The FrameTick of every component that has one (starting those not yet started).
    void RunFrameTicks();
    void RunRoutines() { routines_.ResumeDue(); }
    /// Destroys what was asked for and reclaims inactive spawned roots.
    void EndFrame();

    RoutineScheduler& Routines() { return routines_; }

    /// A hash of the working state of every active object (see HashSceneState): two runs
    /// that did the same things give the same hash.
    std::uint64_t StateHash() const;
    /// Counts changes of place, scale, parent and layer of the scene's objects; each change
    /// stamps its object with the new count (SceneObject::PlaceStamp, FormStamp).
    std::uint64_t ChangeClock() const { return changeClock_; }

    /// Called by the data loader once a whole file has been built: runs the lifecycle of its
    /// top-level objects.
    void FinishBuilding(const std::vector<SceneObject*>& builtTops);
    /// Used by the data loader: a new object that runs no lifecycle until FinishBuilding.
    SceneObject* CreateForBuilding(std::string name, SceneObject* parent);

  private:
    friend class SceneObject;
    void Register(Component* component);
    void Unregister(Component* component);
    void AddRoot(SceneObject* object);
    void RemoveRoot(SceneObject* object);
    void HierarchyChanged(SceneObject& object);
    void DestroyNow(SceneObject* object);
    /// Runs one kind of tick over `list`, starting components not yet started; a started
    /// component without this kind of tick leaves the list.
    void TickComponents(std::vector<Component*>& list, bool Component::*hasTick,
                        void (Component::*tick)());
    void Drop(std::vector<Component*>& list, std::size_t slot, const Component* component);
    template <class Visit>
    bool VisitActive(Visit&& visit) const;
    SceneObject* FindFirst(const std::function<bool(const SceneObject&)>& match) const;

    Runtime* runtime_;
    std::string name_;
    std::uint64_t changeClock_ = 0;
    std::unordered_map<const SceneObject*, std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    // In attach order; null where one left (compacted at the end of the frame).
    std::vector<Component*> components_;    ///< every component
    std::vector<Component*> physicsTicks_;  ///< those with a PhysicsTick, or not yet started
    std::vector<Component*> frameTicks_;    ///< those with a FrameTick, or not yet started
    std::vector<Component*> drawing_;       ///< those that may draw
    bool listsHaveGaps_ = false;
    std::size_t componentCount_ = 0;
    std::vector<SceneObject*> pendingDestroy_;
    std::vector<Ref<SceneObject>> spawnedRoots_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    std::unordered_map<std::type_index, std::size_t> systemIndex_;
    RoutineScheduler routines_;
    bool destroying_ = false;
};

}  // namespace engine
