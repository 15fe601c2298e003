/*
 * Works out once a frame which panel owns the focus and turns key and pad presses into focus moves
 * or button taps. Update picks the scope, makes sure focused_ is one of its buttons, reads the
 * input, draws the focus and taps last. The pointers in inScope point into the caller's vector and
 * last for the one call, while scope_, focused_ and drawnFocus_ carry over to the next frame.
 * Takes answers from the scope_ and cancelSet_ that the latest Update left behind.
 */
#include "engine/ui/focus_navigator.hpp"

#include <cmath>
#include <limits>

#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/widget_system.hpp"

namespace engine {
namespace {

// The layer decides first: layer 1, order 0 lies above layer 0, order 50.
bool Above(const WidgetPlacement& a, const WidgetPlacement& b) {
    return a.layer != b.layer ? a.layer > b.layer : a.order > b.order;
}

// Gives null also for an object whose button is hidden, disabled or in another panel, since
// inScope holds this frame's candidates of the scope alone.
Button* ButtonOn(const Ref<SceneObject>& object,
                 const std::vector<const FocusNavigator::Candidate*>& inScope) {
    if (!object) return nullptr;
    for (const auto* c : inScope) {
        if (&c->button->Object() == object.Get()) return c->button;
    }
    return nullptr;
}

void Tap(Button& button) {
    button.Press();
    button.Release(true);
}

}  // namespace

void FocusNavigator::Update(const std::vector<Candidate>& buttons,
                            const std::vector<std::pair<Panel*, const WidgetPlacement*>>& panels,
                            const InputState& input) {
    const GamepadState& pad = input.Gamepad();
    if (first_) {
        previous_ = pad;
        first_ = false;
    }
    auto padDown = [&](bool GamepadState::*b) {
        return pad.connected && pad.*b && !(previous_.*b);
    };

    // The scope: the topmost shown panel that has a button of its own.
    Panel* scope = nullptr;
    const WidgetPlacement* scopePlace = nullptr;
    for (const auto& [panel, place] : panels) {
        bool hasButton = false;
        for (const Candidate& c : buttons) hasButton = hasButton || c.panel == panel;
        if (hasButton && (!scope || Above(*place, *scopePlace))) {
            scope = panel;
            scopePlace = place;
        }
    }
    std::vector<const Candidate*> inScope;
    for (const Candidate& c : buttons) {
        if (scope && c.panel == scope) inScope.push_back(&c);
    }
    if (scope != scope_.Get()) focused_.Reset();
    scope_ = scope;
    cancelSet_ = scope && ButtonOn(scope->cancelButton, inScope) != nullptr;

    if (input.MouseDown() || !input.Touches().empty()) shown_ = false;
    if (!scope) {
        ShowFocus(nullptr);
        // Kept up to date without a scope too, or a pad button held since before a panel opened
        // would look newly pressed in it.
        previous_ = pad;
        return;
    }

    // Keep the focus on a button of the scope; a new scope starts on its first focus.
    if (!ButtonOn(Ref<SceneObject>(focused_ ? &focused_->Object() : nullptr), inScope)) {
        Button* start = ButtonOn(scope->firstFocus, inScope);
        if (!start) {
            // inScope cannot be empty here, because a panel becomes the scope only if some
            // candidate names it.
            const Candidate* first = inScope.front();
            for (const auto* c : inScope) {
                if (c->place->order < first->place->order) first = c;
            }
            start = first->button;
        }
        focused_ = start;
    }

    // Later lines win, so Up and Right in the same frame move right.
    Vec2 direction;
    if (input.GetKeyDown(Key::Up) || padDown(&GamepadState::dpadUp)) direction = {0, 1};
    if (input.GetKeyDown(Key::Down) || padDown(&GamepadState::dpadDown)) direction = {0, -1};
    if (input.GetKeyDown(Key::Left) || padDown(&GamepadState::dpadLeft)) direction = {-1, 0};
    if (input.GetKeyDown(Key::Right) || padDown(&GamepadState::dpadRight)) direction = {1, 0};
    const bool press =
        input.GetKeyDown(Key::Enter) || input.GetKeyDown(Key::Space) || padDown(&GamepadState::a);
    const bool cancel = input.GetKeyDown(Key::Escape) || padDown(&GamepadState::b);
    previous_ = pad;

    if (direction != Vec2{}) {
        // The first arrow only shows where the focus is.
        if (shown_) Move(direction, inScope);
        shown_ = true;
    }
    ShowFocus(focused_.Get());
    // Pressing runs game code, which may hide the scope or load a scene: last, and once.
    if (press) {
        if (Button* b = focused_.Get()) Tap(*b);
    } else if (cancel && cancelSet_) {
        if (Button* b = ButtonOn(scope->cancelButton, inScope)) Tap(*b);
    }
}

// Leaves the focus where it is when no button lies that way; there is no wrap-around.
void FocusNavigator::Move(Vec2 direction, const std::vector<const Candidate*>& inScope) {
    const Candidate* from = nullptr;
    for (const auto* c : inScope) {
        if (c->button == focused_.Get()) from = c;
    }
    if (!from) return;
    const Vec2 origin = from->place->rect.Center();
    const Candidate* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const auto* c : inScope) {
        if (c == from) continue;
        const Vec2 d = c->place->rect.Center() - origin;
        const float along = d.x * direction.x + d.y * direction.y;
        // The size of the cross product is the sideways distance. Going right, a button at offset
        // (100, 40) has along 100 and across 40 and scores 180, so one at (150, 0) with score 150
        // wins.
        const float across = std::fabs(d.x * direction.y - d.y * direction.x);
        // Only buttons within 45 degrees of the direction count as lying that way.
        if (along <= 1 || across > along) continue;
        // Buttons in line come before nearer ones off to the side.
        const float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = c;
        }
    }
    if (best) focused_ = best->button;
}

void FocusNavigator::ShowFocus(Button* button) {
    Button* drawn = shown_ ? button : nullptr;
    // The old button must lose its mark before drawnFocus_ forgets it, or two would be drawn as
    // focused.
    if (drawnFocus_.Get() != drawn) {
        if (Button* old = drawnFocus_.Get()) old->SetFocus(false);
        drawnFocus_ = drawn;
    }
    if (drawn) drawn->SetFocus(true);
}

bool FocusNavigator::Takes(Key key) const {
    if (!scope_) return false;
    switch (key) {
        case Key::Up:
        case Key::Down:
        case Key::Left:
        case Key::Right:
        case Key::Enter:
        case Key::Space:
            return true;
        case Key::Escape:
            // A scope without a usable cancel button leaves Escape to the controls table.
            return cancelSet_;
        default:
            return false;
    }
}

bool FocusNavigator::Takes(PadInput pad) const {
    if (!scope_) return false;
    return pad == PadInput::A || pad == PadInput::B;
}

}  // namespace engine
