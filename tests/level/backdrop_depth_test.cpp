// Each level's backdrop has depth: its layers follow the camera, far ones more than near ones,
// so on screen the far ones drift less; and with the camera at either end of the level every
// tiled layer still covers the whole view, at the narrowest and the widest phone screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera.hpp"
#include "engine/camera/follow_camera.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "tests/support/game_fixture.hpp"
#include "ui/paralax_effect.hpp"

namespace game {
namespace {

using testing::GameFixture;

struct Layer {
    engine::SceneObject* object;
    ParalaxEffect* effect;
};

// The backdrop's layers that follow the camera, from the farthest drawn to the nearest.
std::vector<Layer> DepthLayers(engine::Scene& scene) {
    std::vector<Layer> layers;
    engine::SceneObject* background = scene.FindByName("Background");
    if (!background) return layers;
    for (engine::SceneObject* child : background->Children()) {
        if (auto* effect = child->GetComponent<ParalaxEffect>()) layers.push_back({child, effect});
    }
    return layers;
}

// The sorting layer a backdrop layer is drawn on (a group of pictures: its first picture's).
int DrawnLayer(const engine::SceneObject& layer) {
    if (const auto* renderer = layer.GetComponent<engine::SpriteRenderer>()) {
        return renderer->sortingLayer;
    }
    for (const engine::SceneObject* child : layer.Children()) {
        if (const auto* renderer = child->GetComponent<engine::SpriteRenderer>()) {
            return renderer->sortingLayer;
        }
    }
    return 0;
}

struct Screen {
    const char* name;
    float width;
    float height;
};

TEST(BackdropDepth, FarLayersDriftLessAndEveryTiledLayerCoversTheView) {
    const Screen screens[] = {{"4:3 tablet", 1024, 768}, {"21:9 phone", 2520, 1080}};
    for (const char* level : {"Level01", "Level02", "Level03", "Level04"}) {
        for (const Screen& screen : screens) {
            SCOPED_TRACE(std::string(level) + " on a " + screen.name);
            GameFixture game;
            engine::SpriteLibrary sprites{TW_ASSETS_DIR "/sprites"};
            game.runtime.Provide<engine::SpriteLibrary>(&sprites);
            game.SkipTutorial();
            engine::Scene& scene = game.runtime.LoadScene(level);
            engine::SceneObject* cameraObject = scene.FindByName("Main Camera");
            ASSERT_NE(cameraObject, nullptr);
            auto* camera = cameraObject->GetComponent<engine::Camera>();
            camera->screenSize = {screen.width, screen.height};
            game.Step();

            std::vector<Layer> layers = DepthLayers(scene);
            ASSERT_GE(layers.size(), level == std::string("Level04") ? 1u : 3u);
            for (const Layer& layer : layers) {
                EXPECT_EQ(layer.effect->cam.Get(), cameraObject) << layer.object->Name();
            }

            // The camera at each end of the range its bounds allow this screen.
            auto* follow = cameraObject->GetComponent<engine::FollowCamera>();
            ASSERT_NE(follow, nullptr);
            follow->SetEnabled(false);
            float halfView = camera->HalfWidth();
            auto moveCamera = [&](float x) {
                engine::Vec3 at = cameraObject->Position();
                cameraObject->SetPosition({x, at.y, at.z});
                game.Step(2);
            };
            for (float x : {follow->boundsMin.x + halfView, follow->boundsMax.x - halfView}) {
                moveCamera(x);
                for (const Layer& layer : layers) {
                    SCOPED_TRACE(layer.object->Name() + " with the camera at " + std::to_string(x));
                    const auto* renderer = layer.object->GetComponent<engine::SpriteRenderer>();
                    if (!renderer || renderer->tilesX < 2) continue;
                    float tile = sprites.Find(renderer->sheet)->WorldSize().x;
                    float halfBlock = tile * static_cast<float>(renderer->tilesX) / 2;
                    float layerX = layer.object->Position().x;
                    EXPECT_LE(layerX - halfBlock, x - halfView);
                    EXPECT_GE(layerX + halfBlock, x + halfView);
                }
            }

            // A short move, less than a tile, so no layer steps its anchor on by a tile.
            const float cameraMove = 6;
            std::vector<float> before;
            moveCamera(0);
            for (const Layer& layer : layers) before.push_back(layer.object->Position().x);
            moveCamera(cameraMove);
            // On screen a layer drifts by the camera's move less its own; the drift must be
            // real for every layer, and a layer drawn behind another drifts less than it.
            std::vector<float> drift;
            for (std::size_t i = 0; i < layers.size(); ++i) {
                drift.push_back(cameraMove - (layers[i].object->Position().x - before[i]));
                EXPECT_GT(drift[i], 0.1f * cameraMove) << layers[i].object->Name();
                EXPECT_LT(drift[i], 0.9f * cameraMove) << layers[i].object->Name();
            }
            for (std::size_t a = 0; a < layers.size(); ++a) {
                for (std::size_t b = 0; b < layers.size(); ++b) {
                    if (DrawnLayer(*layers[a].object) < DrawnLayer(*layers[b].object)) {
                        EXPECT_LT(drift[a], drift[b]) << layers[a].object->Name() << " is behind "
                                                      << layers[b].object->Name();
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace game
