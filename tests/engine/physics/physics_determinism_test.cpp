// The same scene stepped twice gives the same objects bit for bit.
#include <gtest/gtest.h>

#include "engine/core/random.hpp"
#include "engine/data/template.hpp"
#include "tests/engine/physics/physics_rig.hpp"

namespace engine::testing {
namespace {

// Drops crates at random and removes the ones that land in the pit.
class Dropper : public engine::Component {
  public:
    // Not owned, and dereferenced in FrameTick, so it must be set before the first frame.
    const engine::Template* crate = nullptr;
    // Each draw comes from the runtime's seeded generator, so the seed fixes when, where and how
    // crates fall. Adding or removing a draw shifts all later ones.
    void FrameTick() override {
        auto& random = GetRuntime().GetRandom();
        if (random.Range(0, 3) != 0) return;
        engine::SceneObject* c =
            GetScene().Spawn(*crate, {random.Range(-6.0f, 6.0f), random.Range(4.0f, 8.0f)},
                             random.Range(0.0f, 90.0f));
        c->GetComponent<engine::Body2D>()->SetVelocity({random.Range(-3.0f, 3.0f), 0});
    }
};

// Takes crates out from inside a trigger callback, so removal in the middle of a step is part of
// what has to repeat.
class Pit : public engine::Component {
  public:
    void OnTriggerBegin(engine::Collider2D& other) override { other.Object().SetActive(false); }
};

// Builds a new runtime on each call, so the scene, the generator and the physics world start
// afresh and the seed is the only input that differs between calls.
std::uint64_t RunAndHash(std::uint64_t seed) {
    engine::RegisterEngineComponents(engine::ComponentRegistry::Global());
    engine::RuntimeOptions options = Options();
    options.seed = seed;
    engine::Runtime runtime(options);
    engine::Scene& scene = runtime.CreateEmptyScene("Test");
    const engine::Template& crate = runtime.Templates().Add(
        "Crate", {{"object", engine::Json::parse(R"({"name": "Crate", "components": [
            {"type": "Body2D"}, {"type": "BoxCollider2D", "size": [0.6, 0.4]},
            {"type": "CircleCollider2D", "radius": 0.25, "offset": [0.3, 0]}]})")}});
    engine::SceneObject* floor = scene.CreateObject("Floor");
    floor->SetLocalPosition({-4, 0});
    // Slopes down to the right, so crates that land here slide towards the pit.
    floor->SetLocalRotation(-10);
    floor->AddComponent<engine::BoxCollider2D>()->SetSize({10, 0.5f});
    engine::SceneObject* pit = scene.CreateObject("Pit");
    pit->SetLocalPosition({5, -1});
    pit->AddComponent<engine::BoxCollider2D>()->SetSize({4, 1});
    pit->GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
    pit->AddComponent<Pit>();
    scene.CreateObject("Dropper")->AddComponent<Dropper>()->crate = &crate;
    // Five seconds in frames of 1/60 s, shorter than the 0.02 s physics step, so some frames run
    // no step and the pacing of steps is tested as well.
    for (int i = 0; i < 300; ++i) runtime.Frame(1.0f / 60);
    return scene.StateHash();
}

// Hashes are compared with each other and never with a stored value, so changes to the scene need
// no new expected number.
TEST(PhysicsDeterminism, TheSameSceneSteppedTwiceGivesTheSameState) {
    const std::uint64_t first = RunAndHash(11);
    EXPECT_EQ(RunAndHash(11), first);
    EXPECT_NE(RunAndHash(12), first);  // the hash does see the bodies move
}

}  // namespace
}  // namespace engine::testing
