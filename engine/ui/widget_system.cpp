/*
 * Turns a frame's touches, mouse, queued scripted actions and key bindings into button presses and
 * joystick values. RouteInput refreshes the layout, lets go of widgets that went inactive, runs
 * the scripted queue and the bindings, then handles the real fingers and the joysticks;
 * FollowAndLayout lays the same widgets out again for drawing. Holds from all these sources share
 * one list of fingers, where Grab ties a finger to a widget and LetGoOf unties it. Releases run
 * game code that may add fingers and so move the list, which is why a finger is looked up again by
 * index, id or kind after such a call.
 */
#include "engine/ui/widget_system.hpp"

#include <algorithm>
#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/binding_driver.hpp"
#include "engine/input/control_bindings.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text_label.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/widget.hpp"
#include "engine/ui/widget_layout.hpp"

namespace engine {
namespace {

// Whether `name` names `object`: its own name, or the end of its path from the scene's top
// at a name boundary ("Light/Left" for Canvas/ShopPanel/Light/Left) where names repeat.
bool NamedBy(const SceneObject& object, std::string_view name) {
    // Matches from the last part upwards: for "Light/Left" the object itself must be named Left,
    // then its parent Light. Ancestors above the first part of the name are not looked at.
    const SceneObject* o = &object;
    while (true) {
        std::size_t slash = name.rfind('/');
        std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
        // A null object here means the name has more parts than the object has ancestors, which is
        // no match.
        if (!o || o->Name() != last) return false;
        if (slash == std::string_view::npos) return true;
        name = name.substr(0, slash);
        o = o->Parent();
    }
}

// Casts by kind: dynamic_cast in the per-frame passes costs more than the passes themselves.
template <class T, WidgetKind K>
T* As(Widget* w) {
    // The static_cast is unchecked, so a widget's Kind() must agree with its real class. Null
    // passes through as null.
    return w && w->Kind() == K ? static_cast<T*>(w) : nullptr;
}
Button* AsButton(Widget* w) {
    return As<Button, WidgetKind::Button>(w);
}
Joystick* AsJoystick(Widget* w) {
    return As<Joystick, WidgetKind::Joystick>(w);
}

}  // namespace

// BindingDriver is just declared in the header, so the constructor and destructor are defined
// here, where the unique_ptr can see the whole type.
WidgetSystem::WidgetSystem(Scene& scene)
    : scene_(scene), driver_(std::make_unique<BindingDriver>()) {}

WidgetSystem::~WidgetSystem() {
    // The input outlives the scene: give back the pointer holds of scripted and bound presses.
    for (const Finger& f : fingers_) {
        // The kind has to be tested too: holdsPointer is true by default, even for touch and mouse
        // fingers, which took no virtual hold.
        if (f.kind == FingerKind::Virtual && f.holdsPointer) {
            scene_.GetRuntime().Input().AddVirtualHold(-1);
        }
    }
}

// Adding a widget twice keeps one entry; a second one would make each pass over the members handle
// it twice.
void WidgetSystem::Add(Widget& widget) {
    for (const Member& m : widgets_) {
        if (m.widget == &widget) return;
    }
    widgets_.push_back({&widget, &widget.Object(), widget.Kind()});
    ReorderFor(widget);
}

// Fingers are left alone here. One that still holds the widget is dealt with by ReleaseLostWidgets
// at the next RouteInput.
void WidgetSystem::Remove(Widget& widget) {
    std::erase_if(widgets_, [&](const Member& m) { return m.widget == &widget; });
    layout_.Forget(widget);
    ReorderFor(widget);
}

// A label drawn in the world (a damage number, a coin's value) comes and goes often and
// takes part in the interface's order only when it stands in one of its trees.
void WidgetSystem::ReorderFor(const Widget& widget) {
    // Once the order is due to be made again there is nothing left to decide, and the tree lookup
    // is spared.
    if (layout_.Invalid()) return;
    const bool inWorld = widget.Kind() == WidgetKind::Label &&
                         static_cast<const TextLabel&>(widget).worldSpace &&
                         !layout_.InTrees(widget.Object());
    if (!inWorld) layout_.Invalidate();
}

void WidgetSystem::OnObjectDestroyed(SceneObject& object) {
    // The layout is asked about the object before Forget, which drops what it kept of it.
    if (!layout_.Invalid() && layout_.InTrees(object)) layout_.Invalidate();
    layout_.Forget(object);
}

void WidgetSystem::OnHierarchyChanged(SceneObject& object) {
    if (!layout_.Invalid() && layout_.InTrees(object)) layout_.Invalidate();
}

// This and the three calls below just queue; RunScriptedActions carries them out in the order
// asked.
void WidgetSystem::PressWidget(const std::string& name, bool byFinger) {
    scripted_.push_back({ScriptedAction::Kind::Press, name, byFinger});
}

void WidgetSystem::ReleaseWidget(const std::string& name, bool byFinger) {
    scripted_.push_back({ScriptedAction::Kind::Release, name, byFinger});
}

void WidgetSystem::TapWidget(const std::string& name, bool byFinger) {
    scripted_.push_back({ScriptedAction::Kind::Tap, name, byFinger});
}

void WidgetSystem::CancelWidget(const std::string& name, bool byFinger) {
    scripted_.push_back({ScriptedAction::Kind::Cancel, name, byFinger});
}

// The value goes to the present joysticks at once and is also stored, so UpdateJoysticks can give
// it to one that joins later. The name must equal the object's own name; path endings such as
// "Light/Left" work for buttons, not here.
void WidgetSystem::SetJoystickValue(const std::string& name, Vec2 value) {
    scriptedSticks_[name] = value;
    for (const Member& m : widgets_) {
        if (m.kind == WidgetKind::Joystick && m.object->Name() == name) {
            static_cast<Joystick*>(m.widget)->SetVirtualValue(value);
        }
    }
}

// Replaces the whole set, so a joystick missing from the new map falls back to zero in
// UpdateJoysticks.
void WidgetSystem::SetBoundJoystickValues(std::map<std::string, Vec2, std::less<>> values) {
    boundSticks_ = std::move(values);
}

// Marking the bindings as loaded keeps LoadBindings from replacing them, which also lets a null
// stand for no bindings.
void WidgetSystem::SetBindings(std::shared_ptr<const ControlBindings> bindings) {
    bindings_ = std::move(bindings);
    bindingsLoaded_ = true;
}

const WidgetPlacement* WidgetSystem::PlacementOf(const SceneObject& object) const {
    return layout_.PlacementOf(object);
}

Widget* WidgetSystem::HitTest(Vec2 canvasPoint) {
    return layout_.HitTest(canvasPoint);
}

// The order matters: the refresh comes first because focus, button lookup and hit tests read its
// placements, and lost widgets are let go of before new presses come in. The joysticks are
// reported last, once drags and bound values have reached them.
void WidgetSystem::RouteInput() {
    layout_.Refresh(scene_, widgets_);
    ReleaseLostWidgets();
    RunScriptedActions();
    LoadBindings();
    UpdateFocus();
    if (bindings_) {
        Runtime& runtime = scene_.GetRuntime();
        driver_->Apply(*bindings_, runtime.Input(), runtime.DebugKeys(), *this);
    }
    ProcessTouches();
    ProcessMouse();
    UpdateJoysticks();
    TellJoysticks();
}

void WidgetSystem::FollowAndLayout(float /*scaledDelta*/) {
    sprites_ = scene_.GetRuntime().Service<SpriteLibrary>();
    // Fills first: the pass after them lays the bars out as drawn.
    for (const Member& m : widgets_) {
        if (m.kind == WidgetKind::Slider) static_cast<Slider*>(m.widget)->UpdateFill();
    }
    layout_.Refresh(scene_, widgets_);
}

void WidgetSystem::UpdateFocus() {
    std::vector<FocusNavigator::Candidate> buttons;
    std::vector<std::pair<Panel*, const WidgetPlacement*>> panels;
    for (const Member& m : widgets_) {
        const WidgetPlacement* place = PlacementOf(*m.object);
        // A widget the last pass did not place has no position to move the focus to or from, so it
        // is left out.
        if (!place) continue;
        if (m.kind == WidgetKind::Panel) {
            panels.emplace_back(static_cast<Panel*>(m.widget), place);
        } else if (m.kind == WidgetKind::Button && static_cast<Button*>(m.widget)->interactable) {
            Panel* owner = nullptr;
            // The owner is the nearest active panel, starting at the button's own object. A button
            // in a panel nested in another belongs to the inner one, or to the outer one while the
            // inner is disabled; with no active panel the owner stays null.
            for (SceneObject* o = m.object; o && !owner; o = o->Parent()) {
                Panel* p = o->GetComponent<Panel>();
                if (p && p->IsActiveAndEnabled()) owner = p;
            }
            buttons.push_back({static_cast<Button*>(m.widget), place, owner});
        }
    }
    focus_.Update(buttons, panels, scene_.GetRuntime().Input());
}

Button* WidgetSystem::FindButton(std::string_view name) {
    Button* best = nullptr;
    const WidgetPlacement* bestPlace = nullptr;
    for (const Member& m : widgets_) {
        if (m.kind != WidgetKind::Button || !NamedBy(*m.object, name)) continue;
        auto* button = static_cast<Button*>(m.widget);
        if (!button->interactable) continue;
        const WidgetPlacement* place = PlacementOf(button->Object());
        // The higher layer wins, then the later place in the hierarchy: layer 1, order 3 beats
        // layer 0, order 9. A button without a placement is taken just as the first match, and any
        // placed one then replaces it.
        bool higher =
            !best ||
            (place && (!bestPlace || place->layer > bestPlace->layer ||
                       (place->layer == bestPlace->layer && place->order > bestPlace->order)));
        if (higher) {
            best = button;
            bestPlace = place;
        }
    }
    return best;
}

// The touch id counts for touches alone and the source for virtual fingers alone; the mouse is
// matched by kind. The pointer leads into fingers_, so adding or erasing a finger can invalidate
// it.
WidgetSystem::Finger* WidgetSystem::FindFinger(FingerKind kind, int touchId,
                                               std::string_view source) {
    for (Finger& f : fingers_) {
        if (f.kind != kind) continue;
        if (kind == FingerKind::Touch && f.touchId != touchId) continue;
        if (kind == FingerKind::Virtual && f.source != source) continue;
        return &f;
    }
    return nullptr;
}

void WidgetSystem::TellButton(const Finger& finger, Widget* widget, bool click) {
    using Action = WidgetInputListener::ButtonAction;
    auto* listener = scene_.GetRuntime().Service<WidgetInputListener>();
    // Virtual fingers are skipped because RunScriptedActions reports scripted actions itself, and
    // a second report would double them.
    if (!listener || finger.kind == FingerKind::Virtual || !AsButton(widget)) return;
    listener->OnButton(click ? Action::Release : Action::Cancel, widget->Object().Name(), true);
}

void WidgetSystem::TellJoysticks() {
    auto* listener = scene_.GetRuntime().Service<WidgetInputListener>();
    if (!listener) return;
    // Scripted values are the base, and a joystick being held overrides the entry of its name. If
    // two held joysticks share a name, the later member's value stays.
    std::map<std::string, Vec2, std::less<>> values = scriptedSticks_;
    for (const Member& m : widgets_) {
        if (m.kind != WidgetKind::Joystick) continue;
        const auto* stick = static_cast<const Joystick*>(m.widget);
        if (stick->IsHeld()) values[m.object->Name()] = stick->Value();
    }
    listener->OnJoysticks(values);
}

// A null widget or a panel matches neither branch, so the finger stays in the list holding
// nothing.
void WidgetSystem::Grab(Finger& finger, Widget* widget, Vec2 canvasPoint) {
    if (auto* button = AsButton(widget)) {
        finger.widget = widget;
        auto* listener = scene_.GetRuntime().Service<WidgetInputListener>();
        if (listener && finger.kind != FingerKind::Virtual) {
            listener->OnButton(WidgetInputListener::ButtonAction::Press, button->Object().Name(),
                               true);
        }
        // Press comes last, after the finger has its widget and the listener was told, so nothing
        // here touches the finger once the button has reacted.
        button->Press();
    } else if (auto* stick = AsJoystick(widget)) {
        finger.widget = widget;
        stick->BeginDrag(canvasPoint);
    }
}

// The widget is taken off the finger before any call to it, so the finger no longer counts as
// holding it while its release runs.
void WidgetSystem::LetGoOf(Finger& finger, bool over, Vec2 canvasPoint, bool tell) {
    Widget* w = finger.widget.Get();
    finger.widget.Reset();
    if (auto* button = AsButton(w)) {
        // A virtual finger has no position, so `over` alone decides. A real one must also be
        // within the button's rect as it is now: lifted outside, it gives Release(false) and the
        // listener hears a Cancel.
        bool inside = over && (finger.kind == FingerKind::Virtual ||
                               CanvasRectOf(button->Object()).Contains(canvasPoint));
        if (tell) TellButton(finger, w, inside);
        button->Release(inside);
    } else if (auto* stick = AsJoystick(w)) {
        stick->EndDrag();
    }
}

void WidgetSystem::DropVirtualFinger(std::size_t index) {
    // The flag is read before the erase destroys the finger. The index must be that of a virtual
    // finger, or a hold would be given back that was not taken.
    const bool holdsPointer = fingers_[index].holdsPointer;
    fingers_.erase(fingers_.begin() + static_cast<std::ptrdiff_t>(index));
    if (holdsPointer) scene_.GetRuntime().Input().AddVirtualHold(-1);
}

void WidgetSystem::ReleaseLostWidgets() {
    for (std::size_t i = 0; i < fingers_.size();) {
        // Releases call game code, which may press more: index, don't hold references.
        bool virtualFinger = fingers_[i].kind == FingerKind::Virtual;
        Widget* w = fingers_[i].widget.Get();
        bool lost = w && !w->IsActiveAndEnabled();
        // `over` is false, so the button gets no click. A touch or mouse finger stays in the list
        // with no widget until it is lifted.
        if (lost) LetGoOf(fingers_[i], false, {});
        // A scripted or bound press has no finger left to lift once its button is gone.
        if ((lost || !w) && virtualFinger) {
            DropVirtualFinger(i);
            // The erase moved the next finger to this index, so it is not advanced.
            continue;
        }
        ++i;
    }
}

bool WidgetSystem::HoldButton(const std::string& source, const std::vector<std::string>& names,
                              bool holdsPointer) {
    // A source that already holds a button keeps it and reports success, whatever names are asked
    // for now.
    if (FindFinger(FingerKind::Virtual, 0, source)) return true;
    for (const std::string& name : names) {
        Button* button = FindButton(name);
        if (!button) continue;
        Finger& f = fingers_.emplace_back();
        f.kind = FingerKind::Virtual;
        f.source = source;
        f.holdsPointer = holdsPointer;
        // The pointer hold is counted before Grab, so it is already in place when the button's
        // Press runs.
        if (holdsPointer) scene_.GetRuntime().Input().AddVirtualHold(1);
        Grab(f, button, {});
        return true;
    }
    return false;
}

void WidgetSystem::LetGo(const std::string& source, bool click) {
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
        Finger& f = fingers_[i];
        if (f.kind != FingerKind::Virtual || f.source != source) continue;
        LetGoOf(f, click, {});
        // Dropped by index, as the release above may have grown fingers_ and left `f` dangling.
        DropVirtualFinger(i);
        return;
    }
}

// Makes no finger and takes no pointer hold, since the press is over before the call returns.
bool WidgetSystem::TapButton(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        Button* button = FindButton(name);
        if (!button) continue;
        button->Press();
        button->Release(true);
        return true;
    }
    return false;
}

void WidgetSystem::RunScriptedActions() {
    std::vector<ScriptedAction> actions;
    // Actions that game code queues while these run land in the emptied list and wait for the next
    // frame, and the loop's vector is not changed under it.
    actions.swap(scripted_);
    auto* listener = scene_.GetRuntime().Service<WidgetInputListener>();
    for (const ScriptedAction& a : actions) {
        // The source is built from the name as given, so a press of "Light/Left" is let go of by
        // "Light/Left" and not by "Left".
        std::string source = "script:" + a.name;
        bool done = true;
        // The listener hears of the action before it runs, even if no button turns out to match.
        if (listener) listener->OnButton(a.kind, a.name, a.byFinger);
        switch (a.kind) {
            case ScriptedAction::Kind::Press:
                done = HoldButton(source, {a.name}, !a.byFinger);
                break;
            case ScriptedAction::Kind::Release:
                if (FindFinger(FingerKind::Virtual, 0, source)) {
                    LetGo(source);
                } else {
                    // With nothing held, a release does nothing; it is logged just when no active
                    // button has the name.
                    done = FindButton(a.name) != nullptr;
                }
                break;
            case ScriptedAction::Kind::Tap:
                done = TapButton({a.name});
                break;
            case ScriptedAction::Kind::Cancel:
                if (FindFinger(FingerKind::Virtual, 0, source)) {
                    LetGo(source, false);
                } else {
                    done = FindButton(a.name) != nullptr;
                }
                break;
        }
        if (!done) Log("Script: no active button '" + a.name + "'");
    }
}

void WidgetSystem::LoadBindings() {
    if (bindingsLoaded_) return;
    // Set before looking, so a missing file is not searched for again each frame.
    bindingsLoaded_ = true;
    Runtime& runtime = scene_.GetRuntime();
    if (const ControlBindings* provided = runtime.Service<ControlBindings>()) {
        // The service's bindings are copied, so later changes to that object do not reach this
        // system.
        bindings_ = std::make_shared<const ControlBindings>(*provided);
        return;
    }
    std::filesystem::path file = runtime.AssetsDir() / "controls.json";
    if (std::filesystem::exists(file)) {
        bindings_ = std::make_shared<const ControlBindings>(ControlBindings::Load(file));
    }
}

void WidgetSystem::ProcessTouches() {
    const InputState& input = scene_.GetRuntime().Input();
    const std::vector<Touch>& touches = input.Touches();
    Vec2 screen = input.ScreenSize();
    // A finger the platform stopped reporting without an end lets go where it was.
    for (std::size_t i = 0; i < fingers_.size();) {
        Finger& f = fingers_[i];
        bool reported = f.kind != FingerKind::Touch ||
                        std::any_of(touches.begin(), touches.end(),
                                    [&](const Touch& t) { return t.id == f.touchId; });
        if (reported) {
            ++i;
            continue;
        }
        // Not over anything, so a button gets no click and the listener hears a Cancel.
        LetGoOf(f, false, {}, true);
        fingers_.erase(fingers_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (const Touch& t : touches) {
        Vec2 p = Canvas::ScreenToCanvas(t.position, screen);
        if (Finger* f = FindFinger(FingerKind::Touch, t.id, {})) {
            // A held joystick follows its finger anywhere on the screen; a button takes no notice
            // of moves until the lift.
            if (auto* stick = AsJoystick(f->widget.Get())) stick->Drag(p);
        } else {
            // Fingers already down when this scene started take nothing.
            if (t.phase != TouchPhase::Began) continue;
            gamepadInUse_ = false;
            Widget* hit = HitTest(p);
            Finger& added = fingers_.emplace_back();
            added.kind = FingerKind::Touch;
            added.touchId = t.id;
            Grab(added, hit, p);
        }
        if (t.phase == TouchPhase::Ended) {
            // The finger is looked up again because Grab or Drag has run since, and it is erased
            // by id below because the release may have moved the list.
            if (Finger* f = FindFinger(FingerKind::Touch, t.id, {})) LetGoOf(*f, true, p, true);
            int id = t.id;
            std::erase_if(fingers_, [id](const Finger& g) {
                return g.kind == FingerKind::Touch && g.touchId == id;
            });
        }
    }
}

void WidgetSystem::ProcessMouse() {
    const InputState& input = scene_.GetRuntime().Input();
    Vec2 p = Canvas::ScreenToCanvas(input.PointerPosition(), input.ScreenSize());
    // A replayed pointer reached its buttons by name already; it only brings the controls back.
    if (input.PointerReplayed()) {
        if (input.MouseDown()) gamepadInUse_ = false;
        return;
    }
    auto dropMouse = [this] {
        // Erases by kind rather than through the `mouse` pointer, which a release may have left
        // dangling.
        std::erase_if(fingers_, [](const Finger& g) { return g.kind == FingerKind::Mouse; });
    };
    Finger* mouse = FindFinger(FingerKind::Mouse, 0, {});
    // Up and down again within one frame: the old click ends before the new one starts.
    if (mouse && input.MouseUp()) {
        LetGoOf(*mouse, true, p, true);
        dropMouse();
        mouse = nullptr;
    }
    // While fingers are down the mouse is their echo (platforms copy touches to it).
    if (!mouse && input.MouseDown() && input.Touches().empty()) {
        gamepadInUse_ = false;
        Widget* hit = HitTest(p);
        Finger& added = fingers_.emplace_back();
        added.kind = FingerKind::Mouse;
        Grab(added, hit, p);
        // Looked up again, as the press in Grab may have added fingers and moved this one.
        mouse = FindFinger(FingerKind::Mouse, 0, {});
    }
    if (!mouse) return;
    if (auto* stick = AsJoystick(mouse->widget.Get())) stick->Drag(p);
    // A button pressed and lifted within one frame is grabbed above and let go of here, so the
    // short click still counts.
    if (!input.MouseHeld()) {
        LetGoOf(*mouse, true, p, true);
        dropMouse();
    }
}

void WidgetSystem::UpdateJoysticks() {
    for (const Member& m : widgets_) {
        if (m.kind != WidgetKind::Joystick) continue;
        auto* stick = static_cast<Joystick*>(m.widget);
        const std::string& name = m.object->Name();
        if (auto it = scriptedSticks_.find(name); it != scriptedSticks_.end()) {
            stick->SetVirtualValue(it->second);
        }
        auto bound = boundSticks_.find(name);
        // The bound value is set every frame, zero included, so a joystick returns to rest when
        // its binding stops. A scripted value is set just when one is stored for the name.
        stick->SetBoundValue(bound == boundSticks_.end() ? Vec2{} : bound->second);
    }
}

}  // namespace engine
