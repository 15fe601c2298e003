#pragma once

namespace engine {

/// How far in from each edge of the view, view pixels.
struct SafeInsets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    friend bool operator==(const SafeInsets&, const SafeInsets&) = default;
};

/// The edges of the screen a phone keeps for itself (a notch, rounded corners, the home
/// bar), as the platform's service: every canvas lays its children out inside them, while the
/// world and the canvas's own backdrop fill the whole view. Without the service (the desktop)
/// the interface reaches the view's edges.
class SafeArea {
  public:
    virtual ~SafeArea() = default;
    /// The insets from the view's edges now, view pixels.
    virtual SafeInsets Insets() const = 0;
    /// What the page calls when the screen's safe area is known or changes: insets from the
    /// window's edges in window points (CSS pixels in the browser).
    virtual void SetWindowInsets(SafeInsets points) = 0;
};

}  // namespace engine
