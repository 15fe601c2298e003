/*
 * Turns a mouse press into a spawned template: the pointer's screen position goes through the
 * scene's main camera to give a world x and y.
 */
#include "ui/tester.hpp"

#include "engine/camera/camera.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/input/input_state.hpp"

namespace game {

void Tester::Describe(engine::Describer<Tester>& d) {
    d.Field("explosion", &Tester::explosion);
    d.Field("explosionPos", &Tester::explosionPos);
}

void Tester::FrameTick() {
    engine::Runtime& runtime = GetRuntime();
    // The explosion pointer is tested here because Spawn below dereferences it.
    if (!runtime.DebugKeys() || !explosion || !runtime.Input().MouseDown()) return;
    const engine::Camera* camera = engine::Camera::Main(GetScene());
    if (!camera) return;
    engine::Vec2 at = camera->ScreenToWorld(runtime.Input().PointerPosition());
    // At depth 0 of the view: the camera's own z.
    float z = camera->Object().Position().z;
    GetScene().Spawn(*explosion, {at.x, at.y, z}, 0);
}

}  // namespace game
