#include "ui/control_layout.hpp"

#include "engine/core/runtime.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "ui/player_settings.hpp"

namespace game {
namespace {

constexpr float kPercent = 100.0f;

// The x of an anchor box mirrored about the parent's middle: its low edge becomes where its
// high edge was.
void MirrorAnchors(engine::Vec2& anchor, engine::Vec2& anchorMax) {
    if (anchorMax.x < 0) {
        anchor.x = 1 - anchor.x;
        return;
    }
    float low = 1 - anchorMax.x;
    anchorMax.x = 1 - anchor.x;
    anchor.x = low;
}

}  // namespace

void ControlLayout::Describe(engine::Describer<ControlLayout>& d) {
    d.Field("controls", &ControlLayout::controls);
    d.Field("moveJoystick", &ControlLayout::moveJoystick);
    d.Field("stickArea", &ControlLayout::stickArea);
    d.Operation("Apply", &ControlLayout::Apply);
}

void ControlLayout::Remember(engine::SceneObject& object, bool sized) {
    Designed d;
    d.object = &object;
    d.position = object.LocalPosition();
    d.scale = object.LocalScale();
    d.sized = sized;
    if (const auto* rect = object.GetComponent<engine::UiRect>()) {
        d.hasRect = true;
        d.anchor = rect->anchor;
        d.anchorMax = rect->anchorMax;
        d.pivot = rect->pivot;
    }
    if (const auto* image = object.GetComponent<engine::UiImage>()) {
        d.hasImage = true;
        d.alpha = image->color.a;
    }
    if (const auto* stick = object.GetComponent<engine::Joystick>()) {
        d.handleRange = stick->handleRange;
    }
    designed_.push_back(d);
}

void ControlLayout::OnCreate() {
    for (const auto& control : controls) {
        if (!control) continue;
        Remember(*control, false);
        // Below a control (a stick's knob, a button's picture) things keep their place on it
        // and grow with it; only the control itself is mirrored.
        std::vector<engine::SceneObject*> below(control->Children().begin(),
                                                control->Children().end());
        while (!below.empty()) {
            engine::SceneObject* o = below.back();
            below.pop_back();
            Remember(*o, true);
            below.insert(below.end(), o->Children().begin(), o->Children().end());
        }
    }
    if (stickArea) Remember(*stickArea, false);
}

void ControlLayout::OnStart() {
    Apply();
}

void ControlLayout::Restore(const Designed& d, bool mirrored, float size, float opacity) const {
    engine::SceneObject* object = d.object.Get();
    if (!object) return;
    const bool isArea = object == stickArea.Get();
    engine::Vec3 position = d.position;
    if (d.sized) position = {position.x * size, position.y * size, position.z};
    if (mirrored && !d.sized) position.x = -position.x;
    object->SetLocalPosition(position);
    // The floating stick's area keeps its size: it is a part of the screen, not a control.
    if (!isArea) object->SetLocalScale({d.scale.x * size, d.scale.y * size, d.scale.z});
    if (d.hasRect) {
        auto* rect = object->GetComponent<engine::UiRect>();
        rect->anchor = d.anchor;
        rect->anchorMax = d.anchorMax;
        rect->pivot = d.pivot;
        if (mirrored && !d.sized) {
            MirrorAnchors(rect->anchor, rect->anchorMax);
            rect->pivot.x = 1 - d.pivot.x;
        }
    }
    if (d.hasImage) object->GetComponent<engine::UiImage>()->color.a = d.alpha * opacity;
    if (auto* stick = object->GetComponent<engine::Joystick>()) {
        stick->handleRange = d.handleRange * size;
    }
}

void ControlLayout::Apply() {
    PlayerSettings s = PlayerSettings::Read(GetRuntime().Settings());
    const float size = static_cast<float>(s.controlSize) / kPercent;
    const float opacity = static_cast<float>(s.controlOpacity) / kPercent;
    // A stick held through the change lets go first, or it would come back to its old place.
    for (const auto& control : controls) {
        auto* stick = control ? control->GetComponent<engine::Joystick>() : nullptr;
        if (stick && stick->IsHeld()) stick->EndDrag();
    }
    for (const Designed& d : designed_) Restore(d, s.leftHanded, size, opacity);
    if (moveJoystick) {
        if (auto* stick = moveJoystick->GetComponent<engine::Joystick>()) {
            stick->floating = s.floatingStick;
        }
    }
}

}  // namespace game
