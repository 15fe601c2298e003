/*
 * Turns the held states set during a frame into one-frame down and up flags for keys and the
 * pointer, and maps keys to names and back. BeginFrame has to run before a frame's Set calls,
 * because it wipes the flags they raise while the held states carry over. Real and virtual pointer
 * holds are kept apart and merged into one pointer state.
 */
#include "engine/input/input_state.hpp"

#include <algorithm>
#include <string>

namespace engine {
namespace {

// Indexed by Key's value, so the order must follow the enum; the assert below catches a wrong
// count, not two swapped names.
constexpr std::string_view kNames[] = {
    "A",     "B",         "C",          "D",      "E",     "F",   "G",         "H",    "I",
    "J",     "K",         "L",          "M",      "N",     "O",   "P",         "Q",    "R",
    "S",     "T",         "U",          "V",      "W",     "X",   "Y",         "Z",    "0",
    "1",     "2",         "3",          "4",      "5",     "6",   "7",         "8",    "9",
    "Space", "LeftShift", "RightShift", "Escape", "Enter", "Tab", "Backspace", "Left", "Right",
    "Up",    "Down",      "F1",         "F2",     "F3",    "F11"};
static_assert(std::size(kNames) == static_cast<std::size_t>(Key::Count));

}  // namespace

Key KeyFromName(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
        if (kNames[i] == name) return static_cast<Key>(i);
    }
    return Key::Count;
}

std::string_view KeyName(Key key) {
    const auto i = static_cast<std::size_t>(key);
    return i < std::size(kNames) ? kNames[i] : std::string_view();
}

void InputState::BeginFrame() {
    down_.fill(false);
    up_.fill(false);
    pointerDown_ = false;
    pointerUp_ = false;
    mouseDown_ = false;
    mouseUp_ = false;
    // An ended touch stays readable for the rest of its frame and goes here, at the start of the
    // next.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
}

void InputState::SetKey(Key key, bool held) {
    if (key == Key::Count) return;
    std::size_t i = Index(key);
    // Compared with the old state, so held_ is written last and a repeated report raises no second
    // flag.
    if (held && !held_[i]) down_[i] = true;
    if (!held && held_[i]) up_[i] = true;
    held_[i] = held;
}

void InputState::SetPointer(bool held, Vec2 screenPosition) {
    pointerPosition_ = screenPosition;
    if (held && !mouseHeld_) mouseDown_ = true;
    if (!held && mouseHeld_) mouseUp_ = true;
    mouseHeld_ = held;
    UpdatePointerHeld();
}

void InputState::SetReplayedPointer(bool held, Vec2 screenPosition) {
    pointerReplayed_ = true;
    SetPointer(held, screenPosition);
}

void InputState::AddVirtualHold(int delta) {
    virtualHolds_ = std::max(0, virtualHolds_ + delta);
    UpdatePointerHeld();
}

void InputState::UpdatePointerHeld() {
    // With a virtual hold on, a mouse press raises mouseDown_ but not pointerDown_; pointerUp_
    // waits until both have let go.
    bool held = mouseHeld_ || virtualHolds_ > 0;
    if (held && !pointerHeld_) pointerDown_ = true;
    if (!held && pointerHeld_) pointerUp_ = true;
    pointerHeld_ = held;
}

}  // namespace engine
