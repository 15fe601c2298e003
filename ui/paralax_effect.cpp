/*
 * Places a background layer from the camera's x on each tick and shifts its anchor by whole
 * picture widths. OnStart takes the anchor from the camera, not from the layer's own x, and
 * measures the sprite; FrameTick relies on both values.
 */
#include "ui/paralax_effect.hpp"

#include "engine/core/runtime.hpp"
#include "engine/render/sprite_bounds.hpp"
#include "engine/render/sprite_library.hpp"

namespace game {

void ParalaxEffect::Describe(engine::Describer<ParalaxEffect>& d) {
    d.Field("cam", &ParalaxEffect::cam);
    d.Field("paralaxEffect", &ParalaxEffect::paralaxEffect);
    d.Field("offsetY", &ParalaxEffect::offsetY);
    d.Field("offsetX", &ParalaxEffect::offsetX);
    d.State("length", &ParalaxEffect::length);
    d.State("startposX", &ParalaxEffect::startposX);
    d.State("startposY", &ParalaxEffect::startposY);
    d.State("distX", &ParalaxEffect::distX);
    d.State("distY", &ParalaxEffect::distY);
}

void ParalaxEffect::OnStart() {
    if (cam) {
        startposX = cam->Position().x;
        startposY = cam->Position().y;
    }
    auto size = engine::SpriteWorldSize(Object(), GetRuntime().Service<engine::SpriteLibrary>());
    if (size) length = size->x;
}

void ParalaxEffect::FrameTick() {
    if (!cam) return;
    float c = cam->Position().x;
    distX = c * paralaxEffect;
    engine::Vec3 p = Object().Position();
    p.x = startposX + distX + offsetX;
    Object().SetPosition(p);
    // How far the camera has moved past the layer: one picture width on, the anchor follows.
    float t = c * (1 - paralaxEffect);
    // With length 20, paralaxEffect 0.5 and anchor 0, a camera at 40 gives t = 20, so the anchor
    // becomes 20 and shows in the next tick's position. A length of 0 leaves the anchor unchanged.
    if (t >= startposX + length) {
        startposX += length;
    } else if (t < startposX - length) {
        startposX -= length;
    }
}

}  // namespace game
