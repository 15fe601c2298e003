// The scene systems' places in the frame: the one list (Runtime::Frame runs the phases).
#include "engine/frame_order.hpp"

#include "engine/camera/follow_camera_system.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/ui/widget_system.hpp"

namespace engine {

void ListEngineSystems(SystemOrder& order) {
    // Touches, mouse, keys, gamepad and scripted presses reach the buttons and joysticks.
    order.Add<WidgetSystem>(SystemPhase::RouteInput);
    // Each physics step, after the components' PhysicsTick: the world steps, then contacts.
    order.Add<PhysicsWorld>(SystemPhase::StepWorld);
    // After the routines: cameras move first, then slider fills and the widget order are
    // brought up to date for drawing.
    order.Add<FollowCameraSystem>(SystemPhase::FollowAndLayout);
    order.Add<WidgetSystem>(SystemPhase::FollowAndLayout);
}

}  // namespace engine
