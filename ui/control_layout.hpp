#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"

namespace game {

/// Lays the on-screen controls out as the player's settings say: mirrored for the left hand
/// (the stick on the right, the buttons on the left), larger or smaller, more or less
/// see-through, and the movement stick fixed or floating (it appears under the thumb
/// anywhere in `stickArea`). The designed layout is the right-handed one at 100 %; it is
/// read once, on creation, so the layout can be changed back and forth while playing.
class ControlLayout : public engine::Component {
  public:
    /// The sticks and buttons the settings move, size and fade (the pause button is not one:
    /// it keeps its corner).
    std::vector<engine::Ref<engine::SceneObject>> controls;
    /// The movement stick: fixed or floating.
    engine::Ref<engine::SceneObject> moveJoystick;
    /// Where the floating stick may be taken hold of; mirrored with the controls.
    engine::Ref<engine::SceneObject> stickArea;

    static void Describe(engine::Describer<ControlLayout>& d);

    void OnCreate() override;
    void OnStart() override;

    /// Lays the controls out again from the settings store (the settings panel calls it
    /// after every change).
    void Apply();

  private:
    struct Designed {
        engine::Ref<engine::SceneObject> object;
        engine::Vec3 position;
        engine::Vec3 scale;
        engine::Vec2 anchor;
        engine::Vec2 anchorMax;
        engine::Vec2 pivot;
        bool hasRect = false;
        float alpha = 1;
        bool hasImage = false;
        float handleRange = 0;  // a stick's, 0 for anything else
        bool sized = false;     // inside a control: moved and scaled with it
    };

    void Remember(engine::SceneObject& object, bool sized);
    void Restore(const Designed& d, bool mirrored, float size, float opacity) const;

    std::vector<Designed> designed_;
};

}  // namespace game
