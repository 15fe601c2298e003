// The camera's noise stage: switched off it changes nothing; switched on it is smooth and the
// same on every run.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/camera/smooth_noise.hpp"
#include "tests/engine/camera/camera_rig.hpp"

namespace engine::testing {
namespace {

using engine::Vec2;

class CameraNoiseTest : public CameraFixture {};

TEST_F(CameraNoiseTest, AmplitudeZeroLeavesTheViewExactlyWhereItWas) {
    cameraObject->SetPosition({1.25f, -3.5f, -10});
    rig->noise.frequencyGain = 2;
    // amplitudeGain is left alone: it starts out giving no shake, and neither a large amplitude
    // nor a raised frequencyGain may show through it.
    rig->noise.amplitude = 3;
    Step();
    const Vec2 center = Camera().Center();
    EXPECT_EQ(center, (Vec2{1.25f, -3.5f}));
    for (int i = 0; i < 300; ++i) {
        Step();
        // The comparison is exact on purpose, so even a rounding-sized drift over the 300 frames
        // fails. ASSERT ends the loop at the first bad frame.
        ASSERT_EQ(Camera().Center(), center) << "frame " << i;
        ASSERT_EQ(Camera().shakeOffset, (Vec2{}));
    }
}

TEST_F(CameraNoiseTest, AShakeMovesTheViewNotTheCameraAndStopsExactly) {
    cameraObject->SetPosition({2, 3});
    rig->noise.amplitudeGain = 1.2f;
    rig->noise.frequencyGain = 2;
    float largest = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        // The shake is kept in shakeOffset and enters through Center(). If it were written to the
        // object's position, it would pile up from frame to frame and disturb whatever reads that
        // position.
        EXPECT_EQ(CameraAt(), (Vec2{2, 3}));
        const Vec2 o = Camera().shakeOffset;
        largest = std::max({largest, std::abs(o.x), std::abs(o.y)});
        EXPECT_EQ(Camera().Center(), CameraAt() + o);
    }
    // Noise runs from -1 to 1, so amplitude times gain is the furthest either axis may go. The
    // largest offset seen in one second must reach a fifth of that.
    const float reach = rig->noise.amplitude * rig->noise.amplitudeGain;
    EXPECT_GT(largest, reach * 0.2f) << "a shake that nobody would see";
    EXPECT_LE(largest, reach);

    // There is no fade-out: the very next frame is back at the exact position.
    rig->noise.amplitudeGain = 0;
    Step();
    EXPECT_EQ(Camera().Center(), (Vec2{2, 3}));
}

TEST_F(CameraNoiseTest, APausedShakeHoldsItsOffset) {
    rig->noise.amplitudeGain = 1;
    Step(10);
    const Vec2 held = Camera().shakeOffset;
    // Frames keep running at time scale 0, so the noise has to advance by scaled time; a clock
    // that ignored the scale would move the offset during these 30 frames.
    runtime.GetTime().SetTimeScale(0);
    Step(30);
    EXPECT_EQ(Camera().shakeOffset, held);
}

// The offsets of one camera over a scripted shake, in a fresh runtime each time.
std::vector<Vec2> ShakeRun(int seed) {
    // Runs again on the same global registry with each call, so registering has to tolerate
    // repeats.
    engine::RegisterEngineComponents(engine::ComponentRegistry::Global());
    engine::Runtime runtime{engine::RuntimeOptions{}};
    engine::Scene& scene = runtime.CreateEmptyScene("Test");
    engine::SceneObject* object = scene.CreateObject("Main Camera");
    auto* camera = object->AddComponent<engine::Camera>();
    auto* rig = object->AddComponent<engine::FollowCamera>();
    rig->noise.seed = seed;
    std::vector<Vec2> offsets;
    for (int frame = 0; frame < 120; ++frame) {
        // Gains change before the frame is run and count in that same frame: offsets[10] is the
        // first that may be shaken and offsets[90] is already zero.
        if (frame == 10) rig->noise.amplitudeGain = 1.2f;  // a boss lightning
        if (frame == 40) rig->noise.frequencyGain = 0.1f;  // an explosion's slow sway
        if (frame == 90) rig->noise.amplitudeGain = 0;
        runtime.Frame(kFrame);
        offsets.push_back(camera->shakeOffset);
    }
    return offsets;
}

TEST(CameraNoiseDeterminismTest, TheSameShakeGivesTheSameViewEveryRun) {
    const std::vector<Vec2> first = ShakeRun(1);
    EXPECT_EQ(ShakeRun(1), first);
    EXPECT_NE(ShakeRun(2), first) << "the seed picks the pattern";
    for (int frame = 0; frame < 10; ++frame) EXPECT_EQ(first[frame], (Vec2{}));
    for (int frame = 90; frame < 120; ++frame) EXPECT_EQ(first[frame], (Vec2{}));
    // The frequency gain sets the pace: a twentieth of it wobbles far less from frame to frame.
    auto meanStep = [&first](int from, int to) {
        float sum = 0;
        for (int f = from; f < to; ++f) sum += (first[f] - first[f - 1]).Length();
        return sum / static_cast<float>(to - from);
    };
    // Each range starts one frame after a gain change and ends before the next. The steps into
    // frames 10, 40 and 90 are left out, because the change itself makes the view jump there and
    // would swamp the averages.
    EXPECT_LT(meanStep(41, 90), meanStep(11, 40) / 5);
}

TEST(CameraSmoothNoiseTest, IsBoundedSmoothAndVaried) {
    const double step = 1e-3;
    // The limits start at the wrong ends so that the samples themselves set them.
    float low = 1, high = -1, biggestStep = 0;
    for (int i = 0; i < 200000; ++i) {
        // Covers -100 to 100 in steps of 0.001, so negative inputs, zero and many whole numbers
        // are crossed.
        const double x = -100 + i * step;
        const float n = engine::SmoothNoise(x, 7);
        EXPECT_EQ(n, engine::SmoothNoise(x, 7));
        low = std::min(low, n);
        high = std::max(high, n);
        biggestStep = std::max(biggestStep, std::abs(engine::SmoothNoise(x + step, 7) - n));
        // Leaves after the first failure, which would otherwise be reported up to 200000 times.
        if (HasFailure()) return;
    }
    EXPECT_GE(low, -1.0f);
    EXPECT_LE(high, 1.0f);
    EXPECT_GT(high - low, 0.8f) << "the noise hardly varies";
    // With a step of 0.001 this allows a slope of at most 5.
    EXPECT_LT(biggestStep, 0.005f) << "a jump: the noise is not continuous";
    EXPECT_NE(engine::SmoothNoise(12.3, 7), engine::SmoothNoise(12.3, 8));
}

}  // namespace
}  // namespace engine::testing
