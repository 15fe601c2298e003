#pragma once

namespace engine {

class SceneObject;

/// A per-scene engine service (physics world, camera, ...) that takes part in the frame.
/// Systems are created on first use through Scene::System<T>() and live as long as the scene.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    /// Once per frame after the input has been read, before the physics steps (widgets turn
    /// touches into button presses here).
    virtual void EarlyFrame() {}
    /// After the components' PhysicsTick of each fixed step: step the world, send contacts.
    virtual void PhysicsStep(float /*stepSeconds*/) {}
    /// After the routines of a frame (camera follow runs here).
    virtual void LateFrame(float /*scaledDelta*/) {}
    /// Right before an object is destroyed, so the system can forget it.
    virtual void OnObjectDestroyed(SceneObject& /*object*/) {}
};

}  // namespace engine
