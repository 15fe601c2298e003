#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"

namespace engine {

class SceneObject;
class Scene;
class Runtime;
class Collider2D;
struct Collision2D;
class Drawable;

/// Base of every behaviour attached to a scene object. The engine calls the virtuals below at
/// fixed moments; a component overrides those it needs. Constructors must not touch the scene:
/// fields are set from data after construction, and OnCreate is the first moment the component
/// may look around.
class Component : public Tracked {
  public:
    Component() = default;
    ~Component() override = default;

    /// Once, the first time the object is active in the scene, after all fields of the scene
    /// or template have been set. For a spawned copy this happens inside Spawn.
    virtual void OnCreate() {}
    /// Each time the object becomes active (the first time right after OnCreate) or the
    /// component is enabled on an active object.
    virtual void OnActivate() {}
    /// Each time the object stops being active or the component is disabled.
    virtual void OnDeactivate() {}
    /// Once, right before the component's first tick of either kind.
    virtual void OnStart() {}
    /// Each fixed physics step (DeltaTime() is the step length), before the world steps.
    virtual void PhysicsTick() {}
    /// Each rendered frame, after the physics ticks of that frame.
    virtual void FrameTick() {}
    /// Contact callbacks, dispatched after the physics step that found them. `other` is the
    /// collider touched; delivered to the collider's object and to the body's object.
    virtual void OnTriggerBegin(Collider2D& /*other*/) {}
    virtual void OnTriggerStay(Collider2D& /*other*/) {}
    virtual void OnTriggerEnd(Collider2D& /*other*/) {}
    virtual void OnCollisionBegin(const Collision2D& /*collision*/) {}
    /// Right before the component is destroyed with its object.
    virtual void OnDestroy() {}

    SceneObject& Object() const { return *object_; }
    Scene& GetScene() const;
    Runtime& GetRuntime() const;

    /// A disabled component gets no ticks and no contact callbacks; its routines go on.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled and on an object that is active in the scene.
    bool IsActiveAndEnabled() const;

    /// Takes `routine` over (this component owns it) and runs it up to its first wait.
    /// On an inactive object the routine is dropped without running.
    void StartRoutine(Routine routine);

    /// Scaled seconds of the tick being run: the fixed step inside PhysicsTick and contact
    /// callbacks, the scaled frame delta elsewhere.
    float DeltaTime() const;

    /// Makes a component of class T, noting which ticks T really overrides and whether it
    /// draws: the scene's tick passes walk only the components that have that tick (and
    /// those not yet started), and the drawing only those that draw. AddComponent and the
    /// registry make components this way.
    template <class T, class... Args>
    static std::unique_ptr<T> Make(Args&&... args) {
        auto made = std::make_unique<T>(std::forward<Args>(args)...);
        Component& base = *made;
        base.hasPhysicsTick_ = !std::is_same_v<decltype(&T::PhysicsTick), void (Component::*)()>;
        base.hasFrameTick_ = !std::is_same_v<decltype(&T::FrameTick), void (Component::*)()>;
        base.hasTriggerStay_ =
            !std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider2D&)>;
        base.madeKnown_ = true;
        if constexpr (std::is_base_of_v<Drawable, T>) {
            base.drawable_ = static_cast<const Drawable*>(made.get());
        }
        return made;
    }

    /// Whether OnTriggerStay does anything: the physics sends stays only to those that do
    /// (every overlapping pair has one each step).
    bool HandlesTriggerStay() const { return hasTriggerStay_; }

    /// This component as a Drawable, when its class says so (made by Make); null otherwise.
    const Drawable* KnownDrawable() const { return drawable_; }
    /// Whether the component may draw: it is a Drawable, or it was made other than by Make
    /// and nobody knows.
    bool MayDraw() const { return drawable_ != nullptr || !madeKnown_; }

  private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool activeNotified_ = false;  ///< OnActivate ran and OnDeactivate has not yet
    // Made other than by Make: assume both ticks, and that it may draw.
    bool hasPhysicsTick_ = true;
    bool hasFrameTick_ = true;
    bool hasTriggerStay_ = true;
    bool madeKnown_ = false;
    const Drawable* drawable_ = nullptr;
    std::size_t sceneIndex_ = 0;    ///< slot in the scene's list of components
    std::size_t physicsIndex_ = 0;  ///< slot in the scene's physics tick list, while in it
    std::size_t frameIndex_ = 0;    ///< slot in the scene's frame tick list, while in it
    std::size_t drawIndex_ = 0;     ///< slot in the scene's list of drawing components
};

}  // namespace engine
