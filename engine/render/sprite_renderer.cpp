#include "engine/render/sprite_renderer.hpp"

#include "engine/anim/anim_controller.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {

void SpriteRenderer::Describe(Describer<SpriteRenderer>& d) {
    d.Field("sheet", &SpriteRenderer::sheet);
    d.Field("frame", &SpriteRenderer::frame);
    d.Field("tint", &SpriteRenderer::tint);
    d.Field("sortingLayer", &SpriteRenderer::sortingLayer);
    d.Field("sortingOrder", &SpriteRenderer::sortingOrder);
    d.Field("flipX", &SpriteRenderer::flipX);
}

void SpriteRenderer::Draw(DrawList& list) const {
    SpriteItem item;
    item.sheet = sheet;
    item.frame = frame;
    if (const auto* anim = Object().GetComponent<AnimController>()) {
        if (!anim->CurrentSprite().empty()) {
            item.sheet = anim->CurrentSprite();
            item.frame = anim->CurrentFrame();
        }
    }
    if (item.sheet.empty()) return;
    item.transform = Object().WorldTransform();
    if (flipX) {
        item.transform.a = -item.transform.a;
        item.transform.b = -item.transform.b;
    }
    item.tint = tint;
    list.AddSprite(DrawSpace::World, sortingLayer, sortingOrder, std::move(item));
}

}  // namespace engine
