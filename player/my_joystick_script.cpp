/*
 * Each frame tick moves the object to where a press has just begun, turning the screen position
 * into canvas units first; while the press is held or dragged the object stays put.
 */
#include "player/my_joystick_script.hpp"

#include <algorithm>

#include "engine/core/runtime.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/canvas.hpp"

namespace game {

void MyJoystickScript::Describe(engine::Describer<MyJoystickScript>&) {}

void MyJoystickScript::FrameTick() {
    const engine::InputState& input = GetRuntime().Input();
    const auto& touches = input.Touches();
    // Of several new touches the first listed wins; the mouse counts only without one.
    auto began = std::find_if(touches.begin(), touches.end(), [](const engine::Touch& t) {
        return t.phase == engine::TouchPhase::Began;
    });
    engine::Vec2 screen;
    if (began != touches.end()) {
        screen = began->position;
    } else if (input.MouseDown()) {
        screen = input.PointerPosition();
    } else {
        return;
    }
    engine::Vec2 canvas = engine::Canvas::ScreenToCanvas(screen, input.ScreenSize());
    Object().SetLocalPosition({canvas.x, canvas.y, 0});
}

}  // namespace game
