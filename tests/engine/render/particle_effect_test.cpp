// Particle effects: how many particles a cycle launches, where they fly, that a seed fixes
// them, that pausing freezes them, the bound on their number, and what they draw.
#include "engine/render/particle_effect.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/runtime.hpp"
#include "engine/render/sprite_library.hpp"

namespace engine::testing {
namespace {

// Step of one simulated frame. Run and the case loops turn seconds into frames at the same 60 per
// second, so the two must change together.
constexpr float kFrame = 1.0f / 60;

struct ParticleTest : ::testing::Test {
    explicit ParticleTest(std::uint64_t seed = 1)
        : runtime(RuntimeOptions{.assetsDir = TW_ASSETS_DIR, .dataDir = {}, .seed = seed}) {
        runtime.CreateEmptyScene("Test");
    }

    // Lives of ten seconds outlast the runs in tests that keep them, so ParticleCount there equals
    // the number launched so far. A test may still change the fields after this returns, because
    // launching waits for the next Frame.
    ParticleEffect* Effect(Vec3 position = {}) {
        // The active scene: table cases start a fresh one each.
        SceneObject* object = runtime.ActiveScene()->CreateObject("Effect");
        object->SetPosition(position);
        auto* effect = object->AddComponent<ParticleEffect>();
        effect->lifetime = {10, 10};
        effect->angle = {0, 360};
        return effect;
    }
    void Run(float seconds) {
        // Rounding instead of truncating keeps a product such as 0.2f * 60 at 12 frames even when
        // float error leaves it a hair below.
        for (long i = 0; i < std::lround(seconds * 60); ++i) runtime.Frame(kFrame);
    }

    Runtime runtime;
};

// Expected counts follow from a one second cycle. Looping for 2.5 s starts cycles at 0, 1 and 2 s,
// so a burst of 5 gives 15; the unlooped "both" case stops after one cycle with 4 + 10 * 1 = 14,
// though it runs for 3 s.
TEST_F(ParticleTest, CyclesLaunchTheirBurstAndTheirRate) {
    struct Case {
        const char* what;
        int burst;
        float rate;
        bool loop;
        float seconds;
        int expected;
    } cases[] = {
        {"one burst", 5, 0, false, 2.0f, 5},
        {"a burst each cycle", 5, 0, true, 2.5f, 15},
        {"a second of rate", 0, 30, false, 2.0f, 30},
        {"rate over two looped cycles", 0, 30, true, 2.0f, 60},
        {"both", 4, 10, false, 3.0f, 14},
    };
    for (const Case& c : cases) {
        runtime.CreateEmptyScene("Test");
        ParticleEffect* effect = Effect();
        effect->burst = c.burst;
        effect->rate = c.rate;
        effect->duration = 1;
        effect->loop = c.loop;
        for (long i = 0; i < std::lround(c.seconds * 60); ++i) runtime.Frame(kFrame);
        // The slack of one allows for a rate's particle that falls just on either side of a
        // cycle's end.
        EXPECT_NEAR(effect->ParticleCount(), c.expected, 1) << c.what;
        // Each run is longer than one cycle, so an unlooped effect has stopped playing here while
        // its particles are still alive.
        EXPECT_EQ(effect->IsPlaying(), c.loop) << c.what;
    }
}

TEST_F(ParticleTest, ParticlesFlyTurnedAndMirroredWithTheirObject) {
    struct Case {
        float rotation;
        Vec3 scale;
        Vec2 velocity;
    } cases[] = {
        {0, {1, 1, 1}, {2, 0}},
        {0, {-1, 1, 1}, {-2, 0}},  // facing left
        {90, {1, 1, 1}, {0, 2}},
        {0, {3, 3, 1}, {2, 0}},  // size does not change the speed
    };
    for (const Case& c : cases) {
        runtime.CreateEmptyScene("Test");
        ParticleEffect* effect = Effect({5, 1});
        effect->Object().SetRotation(c.rotation);
        effect->Object().SetLocalScale(c.scale);
        // Ranges with equal ends take chance out of the launch: angle 0 at speed 2 is (2, 0)
        // before the object's rotation and mirroring apply.
        effect->angle = {0, 0};
        effect->speed = {2, 2};
        effect->burst = 1;
        runtime.Frame(kFrame);
        ASSERT_EQ(effect->ParticleCount(), 1);
        const ParticleEffect::Particle& p = effect->Particles()[0];
        EXPECT_NEAR(p.velocity.x, c.velocity.x, 1e-5f) << c.rotation;
        EXPECT_NEAR(p.velocity.y, c.velocity.y, 1e-5f) << c.rotation;
        // Exact equality holds because a particle is not moved in the frame that launches it. The
        // next frame takes the first step, for example from x = 5 to 5 + 2 / 60.
        EXPECT_EQ(p.position, (Vec2{5, 1})) << "launched at the emitter";
        runtime.Frame(kFrame);
        EXPECT_NEAR(effect->Particles()[0].position.x, 5 + c.velocity.x * kFrame, 1e-5f);
    }
}

TEST_F(ParticleTest, GravityAndDragBendAndSlowTheFlight) {
    ParticleEffect* effect = Effect();
    effect->angle = {0, 0};
    effect->speed = {4, 4};
    effect->burst = 1;
    effect->gravity = 10;
    effect->drag = 1;
    Run(0.5f);
    const ParticleEffect::Particle& p = effect->Particles()[0];
    // With drag 1, half a second of gravity 10 gives about 10 * (1 - e^-0.5) = 3.9 downward rather
    // than 5, so the bound of 3 leaves room for the stepping.
    EXPECT_LT(p.velocity.y, -3.0f);
    EXPECT_LT(p.velocity.x, 4 * 0.62f) << "e^-0.5 of the speed is left";
    EXPECT_GT(p.velocity.x, 4 * 0.58f);
}

// Runs one effect for a second with `seed` and returns its particles.
std::vector<ParticleEffect::Particle> Spray(std::uint64_t seed) {
    // A runtime of its own restarts the random sequence from the seed on each call. The particles
    // are returned as a copy, since the effect goes away with this runtime.
    Runtime runtime(RuntimeOptions{.assetsDir = TW_ASSETS_DIR, .dataDir = {}, .seed = seed});
    Scene& scene = runtime.CreateEmptyScene("Test");
    auto* effect = scene.CreateObject("Effect")->AddComponent<ParticleEffect>();
    effect->rate = 40;
    effect->radius = 0.5f;
    effect->gravity = 3;
    for (int i = 0; i < 60; ++i) runtime.Frame(kFrame);
    return effect->Particles();
}

TEST(ParticleSeed, TheSameSeedLaunchesTheSameParticles) {
    auto same = [](const std::vector<ParticleEffect::Particle>& a,
                   const std::vector<ParticleEffect::Particle>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            // Floats are compared exactly on purpose: equal seeds must repeat the same arithmetic,
            // not merely come close.
            if (!(a[i].position == b[i].position) || !(a[i].velocity == b[i].velocity) ||
                a[i].life != b[i].life) {
                return false;
            }
        }
        return true;
    };
    const auto first = Spray(7);
    // Two empty sprays would count as the same, so the comparison means something only if
    // particles were launched.
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(same(first, Spray(7)));
    EXPECT_FALSE(same(first, Spray(8)));
}

TEST_F(ParticleTest, ATimeScaleOfZeroFreezesEverything) {
    ParticleEffect* effect = Effect();
    effect->rate = 20;
    Run(0.5f);
    // This must be a copy; a reference would follow the live particles and compare them with
    // themselves.
    const auto before = effect->Particles();
    runtime.GetTime().SetTimeScale(0);
    // Frames still run here, but with scaled time at zero they must neither age or move particles
    // nor launch new ones from the rate.
    Run(1.0f);
    ASSERT_EQ(effect->Particles().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(effect->Particles()[i].position, before[i].position);
        EXPECT_EQ(effect->Particles()[i].age, before[i].age);
    }
}

TEST_F(ParticleTest, HugeNumbersFromDataStayWithinTheBound) {
    ParticleEffect* effect = Effect();
    effect->burst = 2000000000;
    effect->rate = 1e30f;
    effect->maxParticles = 300;
    effect->loop = true;
    // The cycle is shorter than a frame (0.01 s against about 0.0167 s), so a single frame can
    // span more than one cycle, each asking for the huge burst. With no particle dying within the
    // second, the count settles exactly at the cap.
    effect->duration = 0.01f;
    Run(1.0f);
    EXPECT_EQ(effect->ParticleCount(), 300);
}

TEST_F(ParticleTest, ADoneEffectCanDeactivateItsObject) {
    ParticleEffect* effect = Effect();
    effect->burst = 3;
    effect->lifetime = {0.1f, 0.2f};
    effect->duration = 0.3f;
    effect->deactivateWhenDone = true;
    Run(0.2f);
    // At 0.2 s the 0.3 s cycle is still running, so the object must stay active even if the burst
    // has already died out. By 0.5 s both the cycle and the longest life are over.
    EXPECT_TRUE(effect->Object().ActiveSelf());
    Run(0.3f);
    EXPECT_TRUE(effect->IsDone());
    EXPECT_FALSE(effect->Object().ActiveSelf());
}

TEST_F(ParticleTest, StopEndsLaunchingAndPlayStartsAgain) {
    ParticleEffect* effect = Effect();
    effect->rate = 10;
    effect->loop = true;
    Run(1.0f);
    effect->Stop();
    const int stopped = effect->ParticleCount();
    Run(1.0f);
    // Nothing dies in the three seconds of this test, so an unchanged count means no launches, and
    // a larger one after Play means launching resumed.
    EXPECT_EQ(effect->ParticleCount(), stopped);
    effect->Play();
    Run(1.0f);
    EXPECT_GT(effect->ParticleCount(), stopped);
}

TEST_F(ParticleTest, PlainParticlesDrawSquaresAndSpriteParticlesStepThroughTheirSheet) {
    SpriteLibrary library(std::filesystem::path(TW_FIXTURES_DIR) /
                          "platform/fixtures/assets/sprites");
    runtime.Provide<SpriteLibrary>(&library);
    ParticleEffect* effect = Effect({1, 2});
    effect->burst = 1;
    effect->speed = {0, 0};
    effect->lifetime = {1, 1};
    effect->startSize = 0.5f;
    effect->endSize = 0.1f;
    effect->startColor = {1, 0, 0, 1};
    effect->endColor = {0, 0, 1, 0};
    effect->sortingLayer = 3;
    // One frame launches the particle at age zero, so the square shows the start values: side 0.5
    // centred on x = 1, hence a left edge at 0.75.
    runtime.Frame(kFrame);
    DrawList list;
    effect->Draw(list);
    ASSERT_EQ(list.Items().size(), 1u);
    const DrawItem& square = list.Items()[0];
    EXPECT_EQ(square.kind, DrawItem::Kind::Rect);
    EXPECT_EQ(square.sortLayer, 3);
    EXPECT_NEAR(square.rect.max.x - square.rect.min.x, 0.5f, 1e-5f);
    EXPECT_NEAR(square.rect.min.x, 0.75f, 1e-5f);
    EXPECT_FLOAT_EQ(square.rect.color.r, 1);

    effect->sprite = "margin";  // two frames, one unit tall
    Run(0.75f);                 // three quarters through its life
    // Draw appends to the list, so the earlier square has to go before the items are counted
    // again.
    list.Clear();
    effect->Draw(list);
    ASSERT_EQ(list.Items().size(), 1u);
    const DrawItem& sprite = list.Items()[0];
    EXPECT_EQ(sprite.kind, DrawItem::Kind::Sprite);
    EXPECT_EQ(sprite.sprite.sheet, "margin");
    // At 0.75 of its life the particle shows frame 1 of 0 and 1, since 0.75 * 2 = 1.5 rounds down.
    // Size is 0.5 + (0.1 - 0.5) * 0.75 = 0.2 and blue has risen from 0 to 0.75.
    EXPECT_EQ(sprite.sprite.frame, 1);
    EXPECT_NEAR(sprite.sprite.transform.d, 0.2f, 0.01f) << "scaled to the size now";
    EXPECT_NEAR(sprite.sprite.tint.b, 0.75f, 0.02f);
    EXPECT_EQ(sprite.sprite.transform.offset, (Vec2{1, 2}));
    // The library is local to this test while the runtime belongs to the fixture and outlives it,
    // so the pointer is withdrawn before the library is destroyed.
    runtime.Provide<SpriteLibrary>(nullptr);
}

}  // namespace
}  // namespace engine::testing
