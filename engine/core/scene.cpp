#include "engine/core/scene.hpp"

#include <algorithm>

#include "engine/core/runtime.hpp"
#include "engine/data/state_hash.hpp"
#include "engine/data/template.hpp"

namespace engine {

Scene::Scene(Runtime& runtime, std::string name) : runtime_(&runtime), name_(std::move(name)) {}

Scene::~Scene() {
    destroying_ = true;
    // Routines first: their frames may hold Refs and must not run again.
    for (Component* c : components_) {
        if (c) routines_.CancelOwnedBy(c);
    }
    std::vector<SceneObject*> roots = roots_;
    for (SceneObject* root : roots) DestroyNow(root);
    systems_.clear();
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
    SceneObject* object = CreateForBuilding(std::move(name), parent);
    object->building_ = false;
    object->PropagateActive(parent ? parent->ActiveInHierarchy() : true);
    return object;
}

SceneObject* Scene::CreateForBuilding(std::string name, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* object = owned.get();
    object->building_ = true;
    objects_.emplace(object, std::move(owned));
    object->parent_ = parent;
    if (parent) {
        parent->children_.push_back(object);
        HierarchyChanged(*object);
    } else {
        roots_.push_back(object);
    }
    return object;
}

void Scene::HierarchyChanged(SceneObject& object) {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnHierarchyChanged(object);
}

void Scene::FinishBuilding(const std::vector<SceneObject*>& builtTops) {
    // First the whole file becomes part of the scene, active where its flags say so, and only
    // then are the callbacks run, parents before children in file order: a search made in
    // OnCreate or OnActivate finds every object of the file, wherever it stands.
    std::vector<SceneObject*> activated;
    std::vector<std::pair<SceneObject*, bool>> stack;
    for (auto it = builtTops.rbegin(); it != builtTops.rend(); ++it) {
        SceneObject* top = *it;
        stack.emplace_back(top, top->parent_ ? top->parent_->activeInHierarchy_ : true);
    }
    while (!stack.empty()) {
        auto [o, parentActive] = stack.back();
        stack.pop_back();
        o->building_ = false;
        bool active = parentActive && o->activeSelf_;
        if (active && !o->activeInHierarchy_) activated.push_back(o);
        o->activeInHierarchy_ = active;
        for (auto child = o->children_.rbegin(); child != o->children_.rend(); ++child) {
            stack.emplace_back(*child, active);
        }
    }
    std::vector<Ref<SceneObject>> refs(activated.begin(), activated.end());
    for (const Ref<SceneObject>& ref : refs) {
        // A callback before this one may have deactivated or destroyed it.
        if (SceneObject* o = ref.Get(); o && o->activeInHierarchy_) o->NotifyActivated();
    }
}

SceneObject* Scene::Spawn(const Template& prefab, Vec3 position, float rotation,
                          SceneObject* parent) {
    SceneObject* root = prefab.Instantiate(*this, parent, position, rotation);
    root->spawnedRoot_ = true;
    spawnedRoots_.emplace_back(root);
    FinishBuilding({root});
    return root;
}

void Scene::Destroy(SceneObject* object) {
    if (!object || object->pendingDestroy_) return;
    object->pendingDestroy_ = true;
    pendingDestroy_.push_back(object);
}

void Scene::Register(Component* component) {
    // Until it has started, a component is in both tick lists: its start comes right before
    // its first tick of either kind, at its place in attach order.
    component->sceneIndex_ = components_.size();
    components_.push_back(component);
    component->physicsIndex_ = physicsTicks_.size();
    physicsTicks_.push_back(component);
    component->frameIndex_ = frameTicks_.size();
    frameTicks_.push_back(component);
    if (component->MayDraw()) {
        component->drawIndex_ = drawing_.size();
        drawing_.push_back(component);
    }
    ++componentCount_;
}

void Scene::Drop(std::vector<Component*>& list, std::size_t slot, const Component* component) {
    if (slot < list.size() && list[slot] == component) {
        list[slot] = nullptr;
        listsHaveGaps_ = true;
    }
}

void Scene::Unregister(Component* component) {
    if (component->sceneIndex_ < components_.size() &&
        components_[component->sceneIndex_] == component) {
        --componentCount_;
    }
    Drop(components_, component->sceneIndex_, component);
    Drop(physicsTicks_, component->physicsIndex_, component);
    Drop(frameTicks_, component->frameIndex_, component);
    Drop(drawing_, component->drawIndex_, component);
}

void Scene::AddRoot(SceneObject* object) {
    roots_.push_back(object);
}

void Scene::RemoveRoot(SceneObject* object) {
    auto it = std::find(roots_.begin(), roots_.end(), object);
    if (it != roots_.end()) roots_.erase(it);
}

void Scene::DestroyNow(SceneObject* object) {
    // Children first, so that each object's components still see their parent in OnDestroy.
    std::vector<SceneObject*> children = object->children_;
    for (SceneObject* child : children) DestroyNow(child);

    if (object->activeInHierarchy_ && !destroying_) {
        object->activeInHierarchy_ = false;
        object->NotifyDeactivated();
    }
    for (auto& c : object->components_) {
        routines_.CancelOwnedBy(c.get());
        if (c->created_) c->OnDestroy();
        Unregister(c.get());
    }
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnObjectDestroyed(*object);
    if (object->parent_) {
        auto& siblings = object->parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), object));
    } else {
        RemoveRoot(object);
    }
    objects_.erase(object);
}

void Scene::RunSystems(SystemPhase phase, float seconds) {
    // By the list, not by our systems: one may be created while another runs (a contact
    // handler's first use); it runs from its phase's next turn on.
    for (const std::type_index& type : runtime_->Systems().In(phase)) {
        auto it = systemIndex_.find(type);
        if (it == systemIndex_.end()) continue;
        SceneSystem& system = *systems_[it->second];
        switch (phase) {
            case SystemPhase::RouteInput:
                system.RouteInput();
                break;
            case SystemPhase::StepWorld:
                system.StepWorld(seconds);
                break;
            case SystemPhase::FollowAndLayout:
                system.FollowAndLayout(seconds);
                break;
        }
    }
}

void Scene::TickComponents(std::vector<Component*>& list, bool Component::*hasTick,
                           void (Component::*tick)()) {
    // Components added during the pass tick from the next pass on.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c || !c->enabled_ || !c->object_->activeInHierarchy_ || !c->created_) continue;
        if (!c->started_) {
            c->started_ = true;
            c->OnStart();
            if (!c->hasPhysicsTick_) Drop(physicsTicks_, c->physicsIndex_, c);
            if (!c->hasFrameTick_) Drop(frameTicks_, c->frameIndex_, c);
            if (!(c->*hasTick) || !c->IsActiveAndEnabled()) continue;
        }
        (c->*tick)();
    }
}

void Scene::RunPhysicsTicks() {
    TickComponents(physicsTicks_, &Component::hasPhysicsTick_, &Component::PhysicsTick);
}

void Scene::RunFrameTicks() {
    TickComponents(frameTicks_, &Component::hasFrameTick_, &Component::FrameTick);
}

void Scene::EndFrame() {
    // Spawned copies are never reused: one that is inactive at the end of a frame is gone.
    std::erase_if(spawnedRoots_, [this](const Ref<SceneObject>& ref) {
        SceneObject* root = ref.Get();
        if (!root) return true;
        if (!root->activeSelf_) {
            Destroy(root);
            return true;
        }
        return false;
    });
    // Destroying may ask for more destroys (OnDestroy handlers): loop until none is left.
    while (!pendingDestroy_.empty()) {
        std::vector<SceneObject*> batch;
        batch.swap(pendingDestroy_);
        std::vector<Ref<SceneObject>> refs(batch.begin(), batch.end());
        for (auto& ref : refs) {
            // A parent destroyed earlier in the batch took this one with it.
            if (SceneObject* o = ref.Get()) DestroyNow(o);
        }
    }
    if (listsHaveGaps_) {
        listsHaveGaps_ = false;
        auto compact = [](std::vector<Component*>& list, std::size_t Component::*slot) {
            std::erase(list, nullptr);
            for (std::size_t i = 0; i < list.size(); ++i) list[i]->*slot = i;
        };
        compact(components_, &Component::sceneIndex_);
        compact(physicsTicks_, &Component::physicsIndex_);
        compact(frameTicks_, &Component::frameIndex_);
        compact(drawing_, &Component::drawIndex_);
    }
}

std::uint64_t Scene::StateHash() const {
    return HashSceneState(*this, runtime_->Registry());
}

namespace {

// Depth first, parents before children, in order; by index, so a visit that adds children
// cannot leave a loop holding a stale iterator. Recursion instead of a stack of its own:
// searches run many times a frame and hierarchies are shallow.
template <class Visit>
bool VisitActiveFrom(SceneObject* o, Visit& visit) {
    if (!o->ActiveInHierarchy()) return false;
    if (visit(o)) return true;
    const std::vector<SceneObject*>& children = o->Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (VisitActiveFrom(children[i], visit)) return true;
    }
    return false;
}

}  // namespace

template <class Visit>
bool Scene::VisitActive(Visit&& visit) const {
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        if (VisitActiveFrom(roots_[i], visit)) return true;
    }
    return false;
}

SceneObject* Scene::FindFirst(const std::function<bool(const SceneObject&)>& match) const {
    SceneObject* found = nullptr;
    VisitActive([&](SceneObject* o) {
        if (!match(*o)) return false;
        found = o;
        return true;
    });
    return found;
}

SceneObject* Scene::FindByName(std::string_view name) const {
    return FindFirst([name](const SceneObject& o) { return o.Name() == name; });
}

SceneObject* Scene::FindByTag(std::string_view tag) const {
    return FindFirst([tag](const SceneObject& o) { return o.Tag() == tag; });
}

std::vector<SceneObject*> Scene::FindAllByTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    VisitActive([&](SceneObject* o) {
        if (o->Tag() == tag) out.push_back(o);
        return false;
    });
    return out;
}

}  // namespace engine
