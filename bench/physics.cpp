// The physics layer against plain Box2D on the same scenes, in the same run:
//  - a pyramid of 820 boxes (40 rows) resting on the ground, stepped through PhysicsWorld
//    (and through whole runtime frames) and with Box2D calls only;
//  - 500 trigger bullets crossing 100 trigger zones, where the cost is the contact callbacks
//    (the layer sends begin, stay and end to components; plain Box2D only counts begins and
//    ends in its listener).
// Compare the times of the pairs: BM_PyramidLayerStep / BM_PyramidBox2D is the layer's cost
// ratio for a contact-heavy scene.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/physics_world.hpp"

namespace {

constexpr int kRows = 40;  // 820 boxes
constexpr float kStep = engine::Time::kFixedStep;
constexpr float kGravity = -10;
constexpr int kSettleSteps = 60;
// Long enough for the pile to come to rest and fall asleep where sleeping is allowed.
constexpr int kSleepSettleSteps = 1500;
int SettleSteps(bool sleep) {
    return sleep ? kSleepSettleSteps : kSettleSteps;
}

engine::RuntimeOptions Options() {
    engine::RuntimeOptions options;
    options.assetsDir = TW_ASSETS_DIR;
    return options;
}

// Box centres of the pyramid: row r (from the bottom) holds kRows - r unit boxes.
template <class Visit>
void ForEachPyramidBox(Visit&& visit) {
    for (int row = 0; row < kRows; ++row) {
        const int count = kRows - row;
        for (int i = 0; i < count; ++i) {
            visit(-0.5f * static_cast<float>(count - 1) + static_cast<float>(i) * 1.0f,
                  0.5f + static_cast<float>(row) * 1.0f);
        }
    }
}

struct LayerPyramid {
    engine::Runtime runtime{Options()};
    engine::Scene& scene = runtime.CreateEmptyScene("Bench");
    engine::PhysicsWorld& world = scene.System<engine::PhysicsWorld>();

    explicit LayerPyramid(bool sleep) {
        world.SetGravity({0, kGravity});
        world.SetAllowSleeping(sleep);
        engine::SceneObject* ground = scene.CreateObject("Ground");
        ground->SetLocalPosition({0, -0.5f});
        ground->AddComponent<engine::BoxCollider2D>()->SetSize({200, 1});
        ForEachPyramidBox([&](float x, float y) {
            engine::SceneObject* box = scene.CreateObject("Box");
            box->SetLocalPosition({x, y});
            box->AddComponent<engine::Body2D>();
            box->AddComponent<engine::BoxCollider2D>();
        });
        for (int i = 0; i < SettleSteps(sleep); ++i) world.StepWorld(kStep);
    }
};

struct RawPyramid {
    b2World world{{0, kGravity}};

    explicit RawPyramid(bool sleep) {
        world.SetAllowSleeping(sleep);
        b2BodyDef groundDef;
        groundDef.position = {0, -0.5f};
        b2PolygonShape groundShape;
        groundShape.SetAsBox(100, 0.5f);
        b2FixtureDef groundFixture;
        groundFixture.shape = &groundShape;
        groundFixture.friction = 0.4f;
        world.CreateBody(&groundDef)->CreateFixture(&groundFixture);
        b2PolygonShape boxShape;
        boxShape.SetAsBox(0.5f, 0.5f);
        b2FixtureDef boxFixture;
        boxFixture.shape = &boxShape;
        boxFixture.density = 1;
        boxFixture.friction = 0.4f;
        ForEachPyramidBox([&](float x, float y) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = {x, y};
            def.angularDamping = 0.05f;
            world.CreateBody(&def)->CreateFixture(&boxFixture);
        });
        for (int i = 0; i < SettleSteps(sleep); ++i) world.Step(kStep, 8, 3);
    }
};

void BM_PyramidBox2D(benchmark::State& state) {
    RawPyramid pyramid(state.range(0) != 0);
    for (auto _ : state) pyramid.world.Step(kStep, 8, 3);
}

void BM_PyramidLayerStep(benchmark::State& state) {
    LayerPyramid pyramid(state.range(0) != 0);
    for (auto _ : state) pyramid.world.StepWorld(kStep);
    state.counters["awake"] = pyramid.world.Stats().awakeBodies;
}

// The whole engine frame around the step: ticks of the 1641 components, end of frame.
void BM_PyramidLayerFrame(benchmark::State& state) {
    LayerPyramid pyramid(state.range(0) != 0);
    for (auto _ : state) pyramid.runtime.Frame(kStep);
}

// Arg 0: sleeping off (every box simulated each step); 1: on (the settled pile sleeps).
BENCHMARK(BM_PyramidBox2D)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PyramidLayerStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PyramidLayerFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// ---- bullets through trigger zones ----

constexpr int kBullets = 500;
constexpr int kZones = 100;
constexpr float kLaneEnd = kZones + 1.0f;
constexpr float kSpeed = 25;

float LaneY(int bullet) {
    return -0.3f + 0.6f * static_cast<float>(bullet % 7) / 6;
}
float StartX(int bullet) {
    return -1 - static_cast<float>(bullet % 50) * 2.0f;
}

class ContactCounter : public engine::Component {
  public:
    long long* events = nullptr;
    void OnTriggerBegin(engine::Collider2D&) override { ++*events; }
    void OnTriggerStay(engine::Collider2D&) override { ++*events; }
    void OnTriggerEnd(engine::Collider2D&) override { ++*events; }
};

// Sends a bullet back to the start of the lane once it has crossed all zones.
class Recycle : public engine::Component {
  public:
    float startX = 0;
    void PhysicsTick() override {
        if (Object().LocalPosition().x > kLaneEnd) {
            Object().SetLocalPosition({startX, Object().LocalPosition().y});
        }
    }
};

void BM_TriggerDispatchLayer(benchmark::State& state) {
    engine::Runtime runtime(Options());
    engine::Scene& scene = runtime.CreateEmptyScene("Bench");
    scene.System<engine::PhysicsWorld>().SetGravity({0, 0});
    long long events = 0;
    for (int z = 0; z < kZones; ++z) {
        engine::SceneObject* zone = scene.CreateObject("Zone");
        zone->SetLocalPosition({static_cast<float>(z) + 0.5f, 0});
        auto* box = zone->AddComponent<engine::BoxCollider2D>();
        box->SetSize({0.5f, 1});
        box->SetTrigger(true);
        zone->AddComponent<ContactCounter>()->events = &events;
    }
    for (int b = 0; b < kBullets; ++b) {
        engine::SceneObject* bullet = scene.CreateObject("Bullet");
        bullet->SetLocalPosition({StartX(b), LaneY(b)});
        bullet->AddComponent<engine::Body2D>()->SetVelocity({kSpeed, 0});
        auto* circle = bullet->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(0.05f);
        circle->SetTrigger(true);
        bullet->AddComponent<ContactCounter>()->events = &events;
        bullet->AddComponent<Recycle>()->startX = StartX(b);
    }
    for (int i = 0; i < kSettleSteps; ++i) runtime.Frame(kStep);
    events = 0;
    for (auto _ : state) runtime.Frame(kStep);
    state.counters["callbacksPerStep"] =
        benchmark::Counter(static_cast<double>(events) / static_cast<double>(state.iterations()));
}

class CountingListener : public b2ContactListener {
  public:
    long long events = 0;
    void BeginContact(b2Contact*) override { ++events; }
    void EndContact(b2Contact*) override { ++events; }
};

void BM_TriggerDispatchBox2D(benchmark::State& state) {
    b2World world({0, 0});
    CountingListener listener;
    world.SetContactListener(&listener);
    b2PolygonShape zoneShape;
    zoneShape.SetAsBox(0.25f, 0.5f);
    b2FixtureDef zoneFixture;
    zoneFixture.shape = &zoneShape;
    zoneFixture.isSensor = true;
    for (int z = 0; z < kZones; ++z) {
        b2BodyDef def;
        def.position = {static_cast<float>(z) + 0.5f, 0};
        world.CreateBody(&def)->CreateFixture(&zoneFixture);
    }
    b2CircleShape bulletShape;
    bulletShape.m_radius = 0.05f;
    b2FixtureDef bulletFixture;
    bulletFixture.shape = &bulletShape;
    bulletFixture.isSensor = true;
    std::vector<b2Body*> bullets;
    for (int b = 0; b < kBullets; ++b) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {StartX(b), LaneY(b)};
        def.linearVelocity = {kSpeed, 0};
        bullets.push_back(world.CreateBody(&def));
        bullets.back()->CreateFixture(&bulletFixture);
    }
    auto step = [&] {
        for (int b = 0; b < kBullets; ++b) {
            if (bullets[b]->GetPosition().x > kLaneEnd) {
                bullets[b]->SetTransform({StartX(b), LaneY(b)}, 0);
            }
        }
        world.Step(kStep, 8, 3);
    };
    for (int i = 0; i < kSettleSteps; ++i) step();
    listener.events = 0;
    for (auto _ : state) step();
    state.counters["reportsPerStep"] = benchmark::Counter(static_cast<double>(listener.events) /
                                                          static_cast<double>(state.iterations()));
}

BENCHMARK(BM_TriggerDispatchBox2D)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerDispatchLayer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
