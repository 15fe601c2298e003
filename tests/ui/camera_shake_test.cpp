// The camera shake: gains on the camera's noise while a shake lasts, restarts, and a pause.
#include "ui/camera_shake.hpp"

#include <gtest/gtest.h>

#include "engine/camera/follow_camera.hpp"
#include "tests/support/game_fixture.hpp"

namespace game {
namespace {

using testing::GameFixture;

// Runs a shake against a follow camera and reads the gains it writes to the camera's noise.
// ShakeElapsedTime is the time left: it counts down as the game steps, and at 0 the amplitude gain
// drops to 0. The camera is declared before the shake because the shake's initializer uses it.
struct Shake : ::testing::Test {
    GameFixture game;
    engine::Scene& scene = game.NewScene();
    engine::FollowCamera* camera = [&] {
        return scene.CreateObject("Camera")->AddComponent<engine::FollowCamera>();
    }();
    CameraShake* shake = [&] {
        engine::SceneObject* object = scene.CreateObject("Shake");
        // Kept inactive until VirtualCamera is set, so the component never becomes active without
        // its camera.
        object->SetActive(false);
        auto* s = object->AddComponent<CameraShake>();
        s->VirtualCamera = camera;
        object->SetActive(true);
        return s;
    }();
};

TEST_F(Shake, ANewShakeRestartsWithItsOwnValuesWhichStayUntilTheNextCaller) {
    game.Step();
    EXPECT_FLOAT_EQ(camera->Noise().amplitudeGain, 0);
    // An explosion writes the fields...
    shake->ShakeAmplitude = 1;
    shake->ShakeElapsedTime = 0.4f;
    shake->ShakeFrequency = 0.1f;
    game.Step();
    EXPECT_FLOAT_EQ(camera->Noise().amplitudeGain, 1);
    EXPECT_FLOAT_EQ(camera->Noise().frequencyGain, 0.1f);
    game.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(camera->Noise().amplitudeGain, 0);
    EXPECT_FLOAT_EQ(shake->ShakeElapsedTime, 0);
    EXPECT_FLOAT_EQ(camera->Noise().frequencyGain, 0.1f);  // kept after the shake
    // ...and the lightning calls CamShake.
    shake->CamShake(0.35f, 2, 2);
    game.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(camera->Noise().amplitudeGain, 2);
    // After 0.2 s only 0.15 s were left. The restart sets 0.35 s again, so 0.3 s later 0.05 s
    // remain and the gain is still 2, while the next 0.1 s ends it.
    shake->CamShake(0.35f, 2, 2);  // restarted while running
    game.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(camera->Noise().amplitudeGain, 2);
    game.StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(camera->Noise().amplitudeGain, 0);
    EXPECT_FLOAT_EQ(shake->ShakeAmplitude, 2);
}

TEST_F(Shake, APausedGameHoldsTheShake) {
    shake->CamShake(0.3f, 1.2f, 2);
    game.Step();
    game.runtime.GetTime().SetTimeScale(0);
    // Read after a running step, so it is a partly used time that the two paused seconds must
    // leave unchanged.
    float left = shake->ShakeElapsedTime;
    game.StepSeconds(2);
    EXPECT_FLOAT_EQ(shake->ShakeElapsedTime, left);
    EXPECT_FLOAT_EQ(camera->Noise().amplitudeGain, 1.2f);
}

TEST_F(Shake, HoldingZWithTheTestKeysKeepsItShaking) {
    for (int i = 0; i < 60; ++i) {
        game.PressKey(engine::Key::Z);
        game.Step();
    }
    EXPECT_FLOAT_EQ(camera->Noise().amplitudeGain, shake->ShakeAmplitude);
}

}  // namespace
}  // namespace game
