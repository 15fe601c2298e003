// The state hash: what two runs that ended the same share, and what tells them apart.
#include "engine/data/state_hash.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/data/component_registry.hpp"

namespace engine::testing {
namespace {

// A component with working state of the usual kinds.
class Gauge : public engine::Component {
  public:
    float level = 0;
    int count = 0;
    engine::Ref<engine::SceneObject> target;
    float cache = 0;  // not listed: the hash does not see it

    // Names the fields that count as state. A case further down relies on cache staying out of
    // this list.
    static void Describe(engine::Describer<Gauge>& d) {
        d.State("level", &Gauge::level);
        d.State("count", &Gauge::count);
        d.State("target", &Gauge::target);
    }
};

TEST(StateHasher, EqualNumbersHashEqualAndKindsAndSplitsDiffer) {
    // Starts a new hasher for each call, so two results differ only through what was fed in.
    auto hash = [](const std::function<void(StateHasher&)>& feed) {
        StateHasher h;
        feed(h);
        return h.Value();
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The two zeros compare equal but differ in their sign bit, so hashing raw bits would tell
    // them apart.
    EXPECT_EQ(hash([](StateHasher& h) { h.Float(-0.0f); }),
              hash([](StateHasher& h) { h.Float(0); }));
    // NaNs can differ in sign and payload bits, yet all of them must count as the same value.
    EXPECT_EQ(hash([&](StateHasher& h) { h.Double(nan); }),
              hash([&](StateHasher& h) { h.Double(-std::sqrt(-1.0)); }));
    EXPECT_NE(hash([](StateHasher& h) { h.Float(0.1f); }),
              hash([](StateHasher& h) { h.Float(0.2f); }));
    // Both sides feed the letters a, b, c in the same order. Only a hash that also takes in where
    // each text ends can tell them apart.
    EXPECT_NE(hash([](StateHasher& h) { h.Text("ab"), h.Text("c"); }),
              hash([](StateHasher& h) { h.Text("a"), h.Text("bc"); }));
    const nlohmann::json kinds[] = {1, 1.0, true, "1", nlohmann::json::array({1}), nullptr};
    for (const auto& a : kinds) {
        for (const auto& b : kinds) {
            // Compares addresses, not values: nlohmann::json treats 1 and 1.0 as equal, so a == b
            // would skip exactly the pair that has to hash differently.
            if (&a == &b) continue;
            EXPECT_NE(hash([&](StateHasher& h) { h.Json(a); }),
                      hash([&](StateHasher& h) { h.Json(b); }))
                << a.dump() << " and " << b.dump();
        }
    }
}

// Two objects, one with a child and a gauge, in a registry that knows the gauge.
struct HashRig {
    HashRig() {
        // Runs after the members are built, so the runtime has already been given the registry
        // when Gauge is added. The type is registered before the scene gets its first gauge.
        registry.Add<Gauge>("Gauge");
        scene = &runtime.CreateEmptyScene("Hash");
        engine::SceneObject* a = scene->CreateObject("A");
        gauge = a->AddComponent<Gauge>();
        child = scene->CreateObject("Child", a);
        other = scene->CreateObject("B");
    }
    std::uint64_t Hash() const { return HashSceneState(*scene, registry); }

    // Must stay above runtime: members are initialised in order of declaration, and the runtime is
    // constructed from this registry.
    engine::ComponentRegistry registry;
    engine::Runtime runtime{engine::RuntimeOptions{}, registry};
    engine::Scene* scene = nullptr;
    Gauge* gauge = nullptr;
    engine::SceneObject* child = nullptr;
    engine::SceneObject* other = nullptr;
};

TEST(SceneHash, EveryListedPartOfTheStateChangesItAndTheRestDoesNot) {
    struct Case {
        const char* what;
        std::function<void(HashRig&)> change;
        // Whether the hash after the change must differ from the one taken before it.
        bool changesHash;
    };
    const Case cases[] = {
        {"a position",
         [](HashRig& t) {
             t.child->SetLocalPosition({0, 0.5f, 0});
         },
         true},
        {"a depth",
         [](HashRig& t) {
             t.child->SetLocalPosition({0, 0, 1});
         },
         true},
        {"a rotation", [](HashRig& t) { t.other->SetLocalRotation(90); }, true},
        {"a scale",
         [](HashRig& t) {
             t.other->SetLocalScale({-1, 1, 1});
         },
         true},
        {"a name", [](HashRig& t) { t.other->SetName("C"); }, true},
        {"a float state", [](HashRig& t) { t.gauge->level = 0.25f; }, true},
        {"an int state", [](HashRig& t) { t.gauge->count = 1; }, true},
        {"a handle state", [](HashRig& t) { t.gauge->target = t.other; }, true},
        {"a disabled component", [](HashRig& t) { t.gauge->SetEnabled(false); }, true},
        {"a deactivated object", [](HashRig& t) { t.child->SetActive(false); }, true},
        {"an unlisted field", [](HashRig& t) { t.gauge->cache = 3; }, false},
        {"a negative zero",
         [](HashRig& t) {
             // The object already sits at zero, so only sign bits change.
             t.other->SetLocalPosition({-0.0f, 0, -0.0f});
         },
         false},
        {"an inactive object's move",
         [](HashRig& t) {
             // Deactivating changes the hash, which is why this case expects true overall. The
             // move that follows is checked inside the case, against a hash taken once the child
             // is inactive, and must leave it alone.
             t.child->SetActive(false);
             const std::uint64_t before = t.Hash();
             t.child->SetLocalPosition({5, 5, 0});
             EXPECT_EQ(t.Hash(), before);
         },
         true},
    };
    for (const Case& c : cases) {
        // A new rig for each case keeps one change from adding to, or cancelling, another.
        HashRig fresh;
        const std::uint64_t before = fresh.Hash();
        // Hashing the untouched scene twice shows that hashing itself alters nothing and gives a
        // repeatable value.
        EXPECT_EQ(fresh.Hash(), before) << c.what;
        c.change(fresh);
        // Compares two booleans, so the same line covers changes that must show and changes that
        // must not.
        EXPECT_EQ(fresh.Hash() != before, c.changesHash) << c.what;
    }
}

}  // namespace
}  // namespace engine::testing
