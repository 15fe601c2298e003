#include "ui/background_scale.hpp"

#include "engine/camera/camera.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/render/sprite_bounds.hpp"
#include "engine/render/sprite_library.hpp"

namespace game {

void BackgroundScale::Describe(engine::Describer<BackgroundScale>& /*d*/) {}

void BackgroundScale::OnStart() {
    const engine::Camera* camera = engine::Camera::Main(GetScene());
    auto size = engine::SpriteWorldSize(Object(), GetRuntime().Service<engine::SpriteLibrary>());
    if (!camera || !size || size->x <= 0) return;
    float w = size->x;
    float h = camera->screenSize.y;
    float W = camera->screenSize.x;
    float o = camera->orthographicSize;
    // Single precision, in this order: world units per pixel, times the screen's width in
    // pixels, over the picture's width.
    float s = 2.0f * o;
    s = s / h;
    s = s * W;
    s = s / w;
    Object().SetLocalScale({s, s, 0});
}

}  // namespace game
