#pragma once

#include <array>
#include <cstddef>
#include <typeindex>
#include <vector>

namespace engine {

class SceneObject;

/// The phases of a frame in which scene systems run, named after what runs in them. The
/// whole frame, as Runtime::Frame runs it:
///   read input → RouteInput → each physics step: components' PhysicsTick, then StepWorld →
///   components' FrameTick → routines whose wait ended → FollowAndLayout → drawing →
///   end of frame (destroys, reclaimed copies, scene change).
enum class SystemPhase : std::size_t {
    RouteInput,       ///< touches, mouse, keys and scripted presses become button calls
    StepWorld,        ///< the physics world steps and sends its contacts
    FollowAndLayout,  ///< cameras follow their targets; widgets are laid out as drawn
};
inline constexpr std::size_t kSystemPhaseCount = 3;

/// A per-scene engine service (physics world, camera, ...) that takes part in the frame.
/// Systems are created on first use through Scene::System<T>() and live as long as the scene;
/// a system runs in a phase only where the runtime's SystemOrder lists it.
class SceneSystem {
  public:
    virtual ~SceneSystem() = default;
    /// Once per frame after the input has been read, before the physics steps.
    virtual void RouteInput() {}
    /// After the components' PhysicsTick of each fixed step.
    virtual void StepWorld(float /*stepSeconds*/) {}
    /// After the routines of a frame, before drawing.
    virtual void FollowAndLayout(float /*scaledDelta*/) {}
    /// Right before an object is destroyed, so the system can forget it.
    virtual void OnObjectDestroyed(SceneObject& /*object*/) {}
    /// When the shape of a tree changes around `object`: right after it was created under a
    /// parent, right before and right after it moves to another parent, and right after it
    /// and its subtree were shown or hidden. For systems that keep an order of objects.
    virtual void OnHierarchyChanged(SceneObject& /*object*/) {}
};

/// Which system classes run in each phase, in order. The engine's list is written once, in
/// engine/frame_order.cpp; the order in which a scene first creates its systems plays no part.
class SystemOrder {
  public:
    template <class T>
    void Add(SystemPhase phase) {
        lists_[static_cast<std::size_t>(phase)].emplace_back(typeid(T));
    }
    const std::vector<std::type_index>& In(SystemPhase phase) const {
        return lists_[static_cast<std::size_t>(phase)];
    }

  private:
    std::array<std::vector<std::type_index>, kSystemPhaseCount> lists_;
};

}  // namespace engine
