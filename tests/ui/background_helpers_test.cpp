// Parallax layers, background scaling, timed particle removal and the click-to-explode aid.
#include <gtest/gtest.h>

#include "engine/camera/camera.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "tests/support/game_fixture.hpp"
#include "ui/background_scale.hpp"
#include "ui/paralax_effect.hpp"
#include "ui/particle_disabler.hpp"
#include "ui/tester.hpp"

namespace game::testing {
namespace {

using testing::GameFixture;

// Builds a scene with one main camera, runs the game in steps and reads back what the background
// components did to their objects. Layer makes a parallax layer tied to the camera, and MoveCamera
// sets the camera's x and runs one step, so each call is one update of the layers. A layer takes
// the camera's x at its first step as its anchor, so the layer tests step once before they move
// the camera. The last three tests reuse the same scene for a scaled picture, a timed object and
// clicks.
class BackgroundHelpersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game.runtime.Provide<engine::SpriteLibrary>(&sprites);
        camera = scene.CreateObject("Main Camera");
        camera->AddComponent<engine::Camera>();
    }
    // The runtime was given the address of a member that is destroyed before the game, since
    // members go in reverse order of declaration. Withdrawing it here keeps the runtime from
    // holding a dangling pointer.
    void TearDown() override { game.runtime.Provide<engine::SpriteLibrary>(nullptr); }

    ParalaxEffect* Layer(const char* sheet, float share, float offsetX = 0) {
        engine::SceneObject* layer = scene.CreateObject("Layer");
        // With a null sheet the layer gets no sprite renderer, and its length stays 0.
        if (sheet) layer->AddComponent<engine::SpriteRenderer>()->sheet = sheet;
        auto* effect = layer->AddComponent<ParalaxEffect>();
        effect->cam = camera;
        effect->paralaxEffect = share;
        effect->offsetX = offsetX;
        return effect;
    }
    void MoveCamera(float x) {
        camera->SetPosition({x, 0, -10});
        game.Step();
    }

    // Must stay above the scene, whose initializer calls NewScene on it.
    GameFixture game;
    engine::SpriteLibrary sprites{TW_ASSETS_DIR "/sprites"};
    engine::Scene& scene = game.NewScene();
    engine::SceneObject* camera = nullptr;
};

TEST_F(BackgroundHelpersTest, AFixedLayerJumpsOneWidthOnceTheCameraIsAWidthPastItsAnchor) {
    // A share of 0 keeps the layer at its anchor plus the offset: 0 + 2 = 2.
    ParalaxEffect* layer = Layer("bg_hills", 0, 2);
    game.Step();
    const float width = layer->length;
    ASSERT_GT(width, 1);
    EXPECT_FLOAT_EQ(layer->Object().Position().x, 2);

    MoveCamera(width - 0.01f);  // not yet a whole width
    EXPECT_FLOAT_EQ(layer->startposX, 0);
    MoveCamera(width);  // a whole width: the anchor moves on, the layer follows next tick
    EXPECT_FLOAT_EQ(layer->Object().Position().x, 2);
    EXPECT_FLOAT_EQ(layer->startposX, width);
    // The camera stays put. This extra step only lets the layer use the anchor that moved in the
    // step before.
    MoveCamera(width);
    EXPECT_FLOAT_EQ(layer->Object().Position().x, width + 2);

    // With a width of 10, the anchor is at 10 and the camera at -0.5 is 10.5 below it, so the
    // anchor goes back by one width to 0.
    MoveCamera(-0.5f);  // back below the anchor by more than a width
    EXPECT_FLOAT_EQ(layer->startposX, 0);
}

TEST_F(BackgroundHelpersTest, ALayerFollowsItsShareOfTheCamera) {
    ParalaxEffect* layer = Layer("bg_hills", 0.25f, 1);
    game.Step();
    MoveCamera(4);
    // The camera's x times the share: 4 * 0.25 = 1. The position then adds anchor 0, this distance
    // 1 and offset 1, giving 2.
    EXPECT_FLOAT_EQ(layer->distX, 1);
    EXPECT_FLOAT_EQ(layer->Object().Position().x, 0 + 1 + 1);
}

TEST_F(BackgroundHelpersTest, ALayerWithoutAPictureNeverMovesItsAnchor) {
    camera->SetPosition({3, 0, -10});
    ParalaxEffect* layer = Layer(nullptr, 0);
    game.Step();
    EXPECT_EQ(layer->length, 0);
    // With a length of 0, any distance from the anchor would count as a whole width. The values
    // lie far above it, far below it and exactly on it.
    for (float x : {50.0f, -50.0f, 3.0f}) {
        MoveCamera(x);
        EXPECT_FLOAT_EQ(layer->startposX, 3);
    }
}

TEST_F(BackgroundHelpersTest, BackgroundScaleFillsTheViewWidthInSinglePrecision) {
    engine::SceneObject* picture = scene.CreateObject("Picture");
    picture->AddComponent<engine::SpriteRenderer>()->sheet = "bg_sky";
    picture->AddComponent<BackgroundScale>();
    const float w = sprites.Find("bg_sky")->WorldSize().x;
    auto* cam = camera->GetComponent<engine::Camera>();
    cam->orthographicSize = 6;
    game.Step();
    // Each operation is stored in a float before the next, because the comparison below is exact
    // and another order or a wider type could change the last bit. The view is 12 units high, so
    // 12 / 720 * 1280 is about 21.33 units wide, then divided by the picture's width.
    float expected = 2.0f * 6.0f;
    expected = expected / 720.0f;
    expected = expected * 1280.0f;
    expected = expected / w;
    EXPECT_EQ(picture->LocalScale().x, expected);
    EXPECT_EQ(picture->LocalScale().y, expected);
    EXPECT_EQ(picture->LocalScale().z, 0);
    // As wide as the view: twice the half width the camera reports.
    EXPECT_NEAR(w * expected, 2 * cam->HalfWidth(), 1e-3f);
}

TEST_F(BackgroundHelpersTest, ParticleDisablerCountsScaledTime) {
    engine::SceneObject* effect = scene.CreateObject("Smoke");
    effect->AddComponent<ParticleDisabler>()->disableTime = 1;
    game.runtime.GetTime().SetTimeScale(0);
    // Three seconds at scale 0 add nothing to the count. Afterwards 0.9 is still short of the
    // limit of 1, and 0.9 + 0.2 = 1.1 is past it.
    game.StepSeconds(3);
    EXPECT_TRUE(effect->ActiveSelf());
    game.runtime.GetTime().SetTimeScale(1);
    game.StepSeconds(0.9f);
    EXPECT_TRUE(effect->ActiveSelf());
    game.StepSeconds(0.2f);
    EXPECT_FALSE(effect->ActiveSelf());
}

TEST_F(BackgroundHelpersTest, TesterSpawnsAnExplosionUnderTheClickOnlyWithDebugKeys) {
    const engine::Template& blast =
        game.runtime.Templates().Add("Blast", engine::Json{{"object", {{"name", "Blast"}}}});
    camera->SetPosition({0, 0, -10});
    auto* tester = scene.CreateObject("Tester")->AddComponent<Tester>();
    tester->explosion = &blast;
    // The platform reports the pointer at the start of a frame, after the input is cleared.
    struct Pointer : engine::FrameHook {
        bool held = false;
        engine::Vec2 at;
        void BeforeFrame(engine::Runtime& runtime) override {
            runtime.Input().SetPointer(held, at);
        }
    } pointer;
    game.runtime.AddFrameHook(&pointer);
    auto click = [&](engine::Vec2 screen) {
        pointer = {};
        pointer.held = true;
        pointer.at = screen;
        game.Step();
        // The button is let go for one step, so the next click begins with it up.
        pointer.held = false;
        game.Step();
    };

    game.runtime.SetDebugKeys(false);
    click({640, 360});
    EXPECT_EQ(scene.FindByName("Blast"), nullptr);

    game.runtime.SetDebugKeys(true);
    click({640 + 60, 360});  // 60 px right of the centre: one world unit at 720 px for 12 units
    engine::SceneObject* spawned = scene.FindByName("Blast");
    ASSERT_NE(spawned, nullptr);
    EXPECT_NEAR(spawned->Position().x, 1, 1e-4f);
    EXPECT_NEAR(spawned->Position().y, 0, 1e-4f);
    // The explosion takes the camera's own depth, not 0.
    EXPECT_FLOAT_EQ(spawned->Position().z, -10);
    game.runtime.RemoveFrameHook(&pointer);
}

}  // namespace
}  // namespace game::testing
