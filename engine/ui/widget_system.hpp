#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_system.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/focus_navigator.hpp"
#include "engine/ui/widget.hpp"
#include "engine/ui/widget_input_listener.hpp"
#include "engine/ui/widget_layout.hpp"

namespace engine {

class Scene;
class Button;
class Joystick;
class Widget;
class ControlBindings;
class BindingDriver;
class SpriteLibrary;
class UiRect;

/// The interface of one scene: it turns fingers, the mouse, scripted presses and the keyboard
/// and gamepad bindings into button presses and joystick values, once a frame after the input
/// was read and before the physics ticks.
///
/// Each finger (the mouse is one more finger, while no touch is down) keeps the widget it went
/// down on until it is lifted; a finger that went down on nothing takes nothing on its way.
/// Only active, enabled, interactable widgets are hit, the topmost first (canvas sortOrder,
/// then hierarchy order); a shown Panel stops touches that hit none of its own widgets.
/// A widget hidden while held is let go of on the next frame (its release still runs).
///
/// A scripted press counts as a finger held on that widget and holds the primary pointer
/// while it lasts (InputState::AddVirtualHold); keyboard and gamepad bindings press the same
/// way, so game code cannot tell them from touches.
class WidgetSystem : public SceneSystem {
  public:
    explicit WidgetSystem(Scene& scene);
    ~WidgetSystem() override;

    void RouteInput() override;
    void FollowAndLayout(float scaledDelta) override;
    void OnObjectDestroyed(SceneObject& object) override;
    void OnHierarchyChanged(SceneObject& object) override;

    /// Widgets join while active (Widget does this).
    void Add(Widget& widget);
    void Remove(Widget& widget);

    // Scripted presses by the object name of a button, or by the end of its object path
    // ("Light/Left") where names repeat. They take effect at the next RouteInput, in the
    // order asked; a name that matches no active, interactable button is logged ("Script:
    // no active button 'X'") and skipped.
    // `byFinger`: the action replays a finger's or the mouse's, whose hold of the primary
    // pointer the replayed pointer gives (InputState::SetReplayedPointer), so it takes none.
    /// Holds the button down until ReleaseWidget.
    void PressWidget(const std::string& name, bool byFinger = false);
    /// Lets go of a button held by PressWidget (a click, as the finger is over it).
    void ReleaseWidget(const std::string& name, bool byFinger = false);
    /// Press, release and click in one frame.
    void TapWidget(const std::string& name, bool byFinger = false);
    /// Lets go of a button held by PressWidget without a click (a finger that slid off it).
    void CancelWidget(const std::string& name, bool byFinger = false);
    /// Pushes the joysticks of this object name to `value` (each axis -1..1, within the unit
    /// circle) until changed; (0, 0) lets go. Holds while the joystick is hidden, too.
    void SetJoystickValue(const std::string& name, Vec2 value);

    // What the keyboard and gamepad bindings drive (BindingDriver), by source: one source
    // holds at most one button.
    /// Holds the first active button among `names` for `source`; false if there is none.
    /// `holdsPointer`: the hold counts as the primary pointer held, as a finger's would.
    bool HoldButton(const std::string& source, const std::vector<std::string>& names,
                    bool holdsPointer = true);
    /// Lets go of what `source` holds (a click, unless `click` is false).
    void LetGo(const std::string& source, bool click = true);
    /// Press, release and click of the first active button among `names`.
    bool TapButton(const std::vector<std::string>& names);
    /// This frame's bound values of the joysticks, by object name (others read 0).
    void SetBoundJoystickValues(std::map<std::string, Vec2, std::less<>> values);

    /// Whether a gamepad is being used: widgets under a UiRect with hideWithGamepad stop
    /// drawing. Set by gamepad input, cleared by the next touch or click.
    bool GamepadInUse() const { return gamepadInUse_; }
    void SetGamepadInUse(bool inUse) { gamepadInUse_ = inUse; }

    /// The keyboard and gamepad bindings (default: the runtime's ControlBindings service,
    /// else assets/controls.json when it exists; null: none).
    void SetBindings(std::shared_ptr<const ControlBindings> bindings);

    /// Placement of an object in an interface tree, as of the last pass (at the start of
    /// the frame, and after the frame's ticks for drawing); null if none.
    const WidgetPlacement* PlacementOf(const SceneObject& object) const;
    /// The renderer's sprite sheets, if there is a renderer (read after each frame's ticks).
    SpriteLibrary* Sprites() const { return sprites_; }
    /// The widget a finger going down at `canvasPoint` takes (see WidgetLayout::HitTest).
    Widget* HitTest(Vec2 canvasPoint);
    /// The topmost active, interactable button with this object name (or path ending), or
    /// null.
    Button* FindButton(std::string_view name);
    /// The keyboard and gamepad focus over the panels (see FocusNavigator).
    const FocusNavigator& Focus() const { return focus_; }
    /// The widgets that are active and enabled now, in the order they joined.
    const std::vector<WidgetMember>& Members() const { return widgets_; }
    /// How many fingers (touches, the mouse, scripted and bound presses) are down now.
    std::size_t FingerCount() const { return fingers_.size(); }

  private:
    enum class FingerKind { Touch, Mouse, Virtual };
    struct Finger {
        FingerKind kind = FingerKind::Touch;
        int touchId = 0;
        std::string source;        // virtual fingers: who holds it
        bool holdsPointer = true;  // virtual fingers: whether it took a hold of the pointer
        Ref<Widget> widget;        // null: went down on nothing, or its widget was let go of
    };
    struct ScriptedAction {
        using Kind = WidgetInputListener::ButtonAction;
        Kind kind;
        std::string name;
        bool byFinger = false;
    };

    void ReorderFor(const Widget& widget);
    void ReleaseLostWidgets();
    void RunScriptedActions();
    void LoadBindings();
    void ProcessTouches();
    void ProcessMouse();
    void UpdateJoysticks();
    void UpdateFocus();
    void Grab(Finger& finger, Widget* widget, Vec2 canvasPoint);
    /// `tell`: a finger or the mouse lifting, which the input listener hears of.
    void LetGoOf(Finger& finger, bool over, Vec2 canvasPoint, bool tell = false);
    void DropVirtualFinger(std::size_t index);
    void TellButton(const Finger& finger, Widget* widget, bool click);
    void TellJoysticks();
    Finger* FindFinger(FingerKind kind, int touchId, std::string_view source);

    using Member = WidgetMember;
    Scene& scene_;
    std::vector<Member> widgets_;  ///< active and enabled now (see WidgetMember)
    WidgetLayout layout_;
    std::vector<Finger> fingers_;
    std::vector<ScriptedAction> scripted_;
    std::map<std::string, Vec2, std::less<>> scriptedSticks_;
    std::map<std::string, Vec2, std::less<>> boundSticks_;
    std::shared_ptr<const ControlBindings> bindings_;
    std::unique_ptr<BindingDriver> driver_;
    FocusNavigator focus_;
    bool bindingsLoaded_ = false;
    bool gamepadInUse_ = false;
    SpriteLibrary* sprites_ = nullptr;
};

}  // namespace engine
