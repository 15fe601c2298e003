/*
 * Turns a component's settings into sprite items on a draw list. Draw first settles which sheet
 * and frame to show, then adjusts a copy of the object's world transform for the mirroring
 * options, and last emits one item per tile. Since offset and tile positions go through the
 * adjusted transform, they are mirrored along with the picture.
 */
#include "engine/render/sprite_renderer.hpp"

#include <algorithm>

#include "engine/anim/anim_controller.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/render/sprite_library.hpp"

namespace engine {

void SpriteRenderer::Describe(Describer<SpriteRenderer>& d) {
    d.Field("sheet", &SpriteRenderer::sheet);
    d.Field("frame", &SpriteRenderer::frame);
    d.Field("tint", &SpriteRenderer::tint);
    d.Field("sortingLayer", &SpriteRenderer::sortingLayer);
    d.Field("sortingOrder", &SpriteRenderer::sortingOrder);
    d.Field("flipX", &SpriteRenderer::flipX);
    d.Field("keepUpright", &SpriteRenderer::keepUpright);
    d.Field("unmirrored", &SpriteRenderer::unmirrored);
    d.Field("offset", &SpriteRenderer::offset);
    d.Field("tilesX", &SpriteRenderer::tilesX);
    d.Field("tilesY", &SpriteRenderer::tilesY);
}

void SpriteRenderer::Draw(DrawList& list) const {
    SpriteItem item;
    item.sheet = sheet;
    item.frame = frame;
    if (const auto* anim = Object().GetComponent<AnimController>()) {
        // An animation state without a sprite leaves the component's own sheet and frame in place.
        if (!anim->CurrentSprite().empty()) {
            item.sheet = anim->CurrentSprite();
            item.frame = anim->CurrentFrame();
        }
    }
    if (item.sheet.empty()) return;
    Affine2D world = Object().WorldTransform();
    if (flipX) {
        // (a, b) is where the local x axis points in the world, so negating both mirrors the
        // picture left to right in its own space.
        world.a = -world.a;
        world.b = -world.b;
    }
    // A negative determinant means the transform mirrors; a plain turn, or a scale negative on
    // both axes, leaves it positive.
    if (unmirrored && world.a * world.d - world.b * world.c < 0) {
        // Undo the parent's mirror across the vertical: what is left is the turn the object
        // reports.
        world.a = -world.a;
        world.c = -world.c;
    }
    // A hair past straight up or down counts as neither, so that a gun settling at vertical
    // does not flicker between its two sides.
    constexpr float kUprightDeadBand = 1e-3f;
    if (keepUpright && world.d < -kUprightDeadBand) {  // its local y axis points down
        world.c = -world.c;
        world.d = -world.d;
    }
    item.tint = tint;
    int across = std::max(tilesX, 1);
    int up = std::max(tilesY, 1);
    // One world unit per tile remains the spacing when no library is at hand or the sheet cannot
    // be loaded.
    Vec2 step{1, 1};
    if (across > 1 || up > 1) {
        const SpriteSheet* found = nullptr;
        if (auto* sprites = GetRuntime().Service<SpriteLibrary>())
            found = sprites->Find(item.sheet);
        if (found) step = found->WorldSize();
    }
    for (int row = 0; row < up; ++row) {
        for (int column = 0; column < across; ++column) {
            // Subtracting half of (count - 1) centres the block: three tiles lie at -1, 0 and 1
            // steps, two at -0.5 and 0.5.
            Vec2 at{offset.x +
                        (static_cast<float>(column) - static_cast<float>(across - 1) / 2) * step.x,
                    offset.y + (static_cast<float>(row) - static_cast<float>(up - 1) / 2) * step.y};
            SpriteItem copy = item;
            copy.transform = world;
            copy.transform.offset = world.Apply(at);
            list.AddSprite(DrawSpace::World, sortingLayer, sortingOrder, std::move(copy));
        }
    }
}

}  // namespace engine
