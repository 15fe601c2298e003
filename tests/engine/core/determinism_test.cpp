// A fixed seed gives the same run twice; the random draws keep their documented ranges.
#include <gtest/gtest.h>

#include "engine/core/random.hpp"
#include "tests/engine/core/recorder.hpp"

namespace engine::testing {
namespace {

// Spawns shots at random places and moves them at random: everything depends on the seed.
class Scatter : public engine::Component {
  public:
    // Must be set before the first frame, since FrameTick dereferences it without a check.
    const engine::Template* shot = nullptr;
    void FrameTick() override {
        auto& random = GetRuntime().GetRandom();
        // The upper int end is left out, so this draws 0 to 3 and spawns in about one frame of
        // four, near 75 shots in 300 frames.
        if (random.Range(0, 4) == 0) {
            // Braces evaluate their items left to right, so x is drawn before y with any compiler;
            // plain function arguments would not fix that order.
            engine::SceneObject* s =
                GetScene().Spawn(*shot, {random.Range(-5.0f, 5.0f), random.Range(0.0f, 3.0f)});
            s->SetLocalRotation(random.Range(0.0f, 360.0f));
        }
        for (engine::SceneObject* root : GetScene().Roots()) {
            // The spawn test comes first, so other roots use up no draw.
            if (root->IsSpawnedRoot() && random.Range(0, 10) == 0) root->SetActive(false);
        }
    }
};

// Each call builds its own runtime, so the seed is the only argument that can make two hashes
// differ.
std::uint64_t RunAndHash(std::uint64_t seed) {
    RegisterTestComponents();
    engine::RuntimeOptions options = FixtureOptions();
    options.seed = seed;
    engine::Runtime runtime(options);
    engine::Scene& scene = runtime.CreateEmptyScene("Test");
    scene.CreateObject("Scatter")->AddComponent<Scatter>()->shot = &runtime.GetTemplate("Shot");
    for (int i = 0; i < 300; ++i) runtime.Frame(kFrame);
    return scene.StateHash();
}

TEST(Determinism, SameSeedSameStateDifferentSeedDifferentState) {
    EXPECT_EQ(RunAndHash(7), RunAndHash(7));
    EXPECT_NE(RunAndHash(7), RunAndHash(8));
}

TEST(RandomRanges, IntExcludesTheUpperEndFloatIncludesBothEnds) {
    engine::Random random(1);
    int seen[3] = {};
    for (int i = 0; i < 3000; ++i) {
        int v = random.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        ++seen[v];
    }
    // 3000 draws over three values average 1000 each; 800 leaves room for chance, and the fixed
    // seed repeats the same counts on each run.
    for (int count : seen) EXPECT_GT(count, 800);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(-3, -2), -3);
    for (int i = 0; i < 1000; ++i) {
        float f = random.Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}

}  // namespace
}  // namespace engine::testing
