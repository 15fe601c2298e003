#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/component_cast.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace engine {

class Scene;

/// A 2D affine transform: world = linear * local + offset.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1;  ///< the linear part, columns (a, b) and (c, d)
    Vec2 offset;

    Vec2 Apply(Vec2 p) const {
        return {a * p.x + c * p.y + offset.x, b * p.x + d * p.y + offset.y};
    }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2D operator*(const Affine2D& inner) const;
    Affine2D Inverse() const;
    /// Whether the transform turns the drawing over (an odd number of negative scales).
    bool Mirrors() const { return a * d - b * c < 0; }
};

/// An object of the running scene. Objects are owned by their scene; hold them with Ref.
class SceneObject : public Tracked {
  public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    Scene& GetScene() const { return *scene_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// Physics and query layer, 0..31.
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    /// The object's own active flag.
    bool ActiveSelf() const { return activeSelf_; }
    /// Active and every ancestor active: only such objects tick and are found by searches.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Activating runs OnCreate (first time) and OnActivate of every component now active;
    /// deactivating runs OnDeactivate and drops the routines of the components' owners.
    void SetActive(bool active);

    SceneObject* Parent() const { return parent_; }
    const std::vector<SceneObject*>& Children() const { return children_; }
    /// The first direct child with this name, active or not.
    SceneObject* FindChild(std::string_view name) const;
    /// Moves the object under `parent` (null: to the scene's top level). With
    /// keepWorldPosition the world position, rotation and scale stay where they were.
    void SetParent(SceneObject* parent, bool keepWorldPosition = true);
    /// Whether `ancestor` is this object or one of its ancestors.
    bool IsDescendantOf(const SceneObject* ancestor) const;

    // Transform. Rotation is in degrees about z; a negative x scale mirrors the drawing of
    // the object and its children, but the rotations they report stay unmirrored.
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        TouchPlace();
    }
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) {
        localRotation_ = degrees;
        TouchPlace();
    }
    Vec3 LocalScale() const { return localScale_; }
    /// Setting the scale it has is no change: enemies turn toward the hero every frame, and
    /// the physics reshapes the colliders of what changed form.
    void SetLocalScale(Vec3 s) {
        if (s == localScale_) return;
        localScale_ = s;
        TouchForm();
    }

    /// World position (z is carried along: parent z + local z).
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    /// World rotation: the sum of the local rotations up the chain, in degrees.
    float Rotation() const;
    void SetRotation(float worldDegrees);
    /// The product of the local scales up the chain.
    Vec3 LossyScale() const;
    /// Local-to-world transform of this object (includes its own scale and rotation).
    Affine2D WorldTransform() const;
    /// The direction of the object's local +x axis in world space, unit length.
    Vec2 Right() const;

    // Change stamps, readings of the scene's ChangeClock(): a system that keeps its own copy
    // of where objects are (the physics world) looks again only at objects whose stamps, or
    // their ancestors' stamps, are newer than its last look.
    /// When the local position or rotation was last set (or the parent changed).
    std::uint64_t PlaceStamp() const { return placeStamp_; }
    /// When the local scale, the parent or the layer last changed.
    std::uint64_t FormStamp() const { return formStamp_; }

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = Component::Make<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    /// Adds a component made elsewhere (the data loader); lifecycle as for AddComponent.
    Component* Attach(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = ComponentCast<T>(c.get())) return t;
        }
        return nullptr;
    }
    /// This object's component of type T or, failing that, the first in its descendants
    /// (depth first); inactive descendants only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (SceneObject* child : children_) {
            if (!includeInactive && !child->ActiveSelf()) continue;
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_) {
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        }
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    /// Whether this object is the root of a copy spawned from a template (such roots are
    /// reclaimed by the scene at the end of a frame in which they are inactive).
    bool IsSpawnedRoot() const { return spawnedRoot_; }

  private:
    friend class Scene;
    void TouchPlace() { placeStamp_ = ++*clock_; }
    void TouchForm() { formStamp_ = ++*clock_; }
    void PropagateActive(bool parentActive);
    void NotifyActivated();
    void NotifyDeactivated();

    Scene* scene_;
    std::uint64_t* clock_;  // the scene's change clock
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set when the scene adopts the object
    bool spawnedRoot_ = false;
    bool pendingDestroy_ = false;
    bool building_ = false;  // being built from data: no lifecycle calls yet
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    std::uint64_t placeStamp_ = 0;
    std::uint64_t formStamp_ = 0;
};

}  // namespace engine
