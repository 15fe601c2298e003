#pragma once

#include <vector>

#include "engine/core/ref.hpp"
#include "engine/input/control_bindings.hpp"
#include "engine/input/input_state.hpp"

namespace engine {

class Button;
class Panel;
struct WidgetPlacement;

/// Drives the interface's panels from the keyboard and a gamepad. The topmost shown Panel
/// that holds interactable buttons has the focus scope: one of its buttons has the focus,
/// the arrow keys and the d-pad move it to the nearest button in that direction, Enter,
/// Space and the gamepad's A press it, and Escape and B press the panel's cancelButton.
/// While a scope exists these inputs belong to it: the controls table leaves them alone
/// (Takes), so a key that jumps in play does not also jump behind the pause menu.
///
/// The focus is drawn once a focus key has been used and hidden again by the next touch or
/// click; pressing works either way, so Enter closes a panel nobody navigated yet.
class FocusNavigator {
  public:
    /// A candidate of this frame: an active, interactable button and where it stands.
    struct Candidate {
        Button* button;
        const WidgetPlacement* place;
        Panel* panel;  ///< its nearest Panel ancestor (or its own object's), null if none
    };

    /// Once a frame, after the placements were worked out and before the controls table.
    /// `panels`: the shown panels with their placements.
    void Update(const std::vector<Candidate>& buttons,
                const std::vector<std::pair<Panel*, const WidgetPlacement*>>& panels,
                const InputState& input);

    /// Whether this frame's focus scope takes `key` / `pad` away from the controls table.
    bool Takes(Key key) const;
    bool Takes(PadInput pad) const;

    /// The panel with the focus scope and the focused button, if any.
    Panel* Scope() const { return scope_.Get(); }
    Button* Focused() const { return focused_.Get(); }
    bool FocusShown() const { return shown_; }

  private:
    void Move(Vec2 direction, const std::vector<const Candidate*>& inScope);
    void ShowFocus(Button* button);

    Ref<Panel> scope_;
    Ref<Button> focused_;
    Ref<Button> drawnFocus_;
    bool shown_ = false;
    bool cancelSet_ = false;
    GamepadState previous_;
    bool first_ = true;  // pad buttons held when the scene starts press nothing
};

}  // namespace engine
