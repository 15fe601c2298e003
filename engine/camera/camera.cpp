/*
 * Converts between screen pixels and world units for an orthographic view. Both directions scale
 * about the middle of the screen and go through Center, so shake shifts them alike.
 */
#include "engine/camera/camera.hpp"

#include "engine/core/scene.hpp"

namespace engine {

void Camera::Describe(Describer<Camera>& d) {
    d.Field("orthographicSize", &Camera::orthographicSize, AtLeast(Camera::kSmallestSize));
}

Camera* Camera::Main(const Scene& scene) {
    return scene.FindComponent<Camera>();
}

Vec2 Camera::Center() const {
    return Object().Position().XY() + shakeOffset;
}

float Camera::HalfWidth() const {
    return screenSize.y > 0 ? orthographicSize * screenSize.x / screenSize.y : orthographicSize;
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    // At size 6 and 720 pixels of height, one pixel is 12 / 720 = 1/60 unit; with no height, every
    // pixel maps to the centre.
    float unitsPerPixel = screenSize.y > 0 ? 2 * orthographicSize / screenSize.y : 0;
    Vec2 fromCenter = screen - screenSize * 0.5f;
    return Center() + fromCenter * unitsPerPixel;
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    float pixelsPerUnit = orthographicSize > 0 ? screenSize.y / (2 * orthographicSize) : 0;
    return (world - Center()) * pixelsPerUnit + screenSize * 0.5f;
}

}  // namespace engine
