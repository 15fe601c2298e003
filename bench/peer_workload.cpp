// The peer workload, written twice in one program: once with Box2D calls only, once through
// the engine's objects, components, ray query and trigger callbacks. Both run the same scene:
//  - a ground and N walker boxes (1 x 2, density 1, friction 0.2) that each physics tick set
//    their velocity toward x = 0 at 3 units/s and cast one 10-unit ray ahead;
//  - M kinematic sensor bullets at 20 units/s, sent back to the edge (turned straight and at
//    their speed again) on their first contact or once they leave the field;
//  - every solid contact that begins is counted, by the walkers and twice by the ground (the
//    engine side: an OnCollisionBegin on each walker and two components on the ground).
// 0.02 s steps, 8 velocity / 3 position iterations, 200 warm-up ticks, then timed ticks.
// Box2D runs twice: as it comes, and without its continuous pass, which the engine keeps for
// the bodies marked continuous (none here): the second is the same physics as the engine's.
// Each run reports how many bullets were relaunched: the two sides must agree (the program
// stops with an error if they do not), so the ratio of their times is the engine's cost.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics_world.hpp"

namespace {

constexpr float kStep = 0.02f;
// Ticks run before timing starts: 200 x 0.02 s is 4 s of game time, in which a bullet flies 80
// units. With 200 walkers the rearmost bullet starts about 21 units from the first walker, so the
// relaunch cycle is already going when the clock starts.
constexpr int kWarmUp = 200;
constexpr float kWalkSpeed = 3;
constexpr float kRayLength = 10;
// One step moves a bullet 0.4 units, or 0.46 relative to a walker coming the other way. That is
// less than a walker's width of 1, so a bullet can't skip over a walker between two steps.
constexpr float kBulletSpeed = 20;
constexpr float kSpacing = 1.5f;  // between walkers at the start

struct Layout {
    int walkers = 0;
    int bullets = 0;
    float HalfWidth() const { return 0.5f * kSpacing * static_cast<float>(walkers) + 5; }
    float WalkerX(int i) const { return -HalfWidth() + 5 + kSpacing * static_cast<float>(i); }
    // Bullets start spread behind the left edge, at heights that cross the walkers' bodies.
    float BulletStartX(int b) const {
        return -HalfWidth() - 2 - 0.37f * static_cast<float>(b % 40);
    }
    bool OutOfField(float x) const { return x > HalfWidth() + 2; }
    static float BulletY(int b) { return 0.3f + 1.4f * static_cast<float>(b % 11) / 10; }
};

// Never returns 0: a walker at exactly x = 0 is sent right and turns back on the next tick. The
// callers rely on this when they take the ray's direction from the sign of the velocity.
float Toward0(float x) {
    return x > 0 ? -kWalkSpeed : kWalkSpeed;
}

// ---- Box2D only ----

class RawWorld : public b2ContactListener {
  public:
    explicit RawWorld(Layout layout, bool continuous = true)
        : layout_(layout), world_({0, -9.81f}) {
        world_.SetContactListener(this);
        world_.SetContinuousPhysics(continuous);
        b2BodyDef groundDef;
        b2Body* ground = world_.CreateBody(&groundDef);
        b2PolygonShape groundShape;
        groundShape.SetAsBox(layout.HalfWidth() + 50, 0.5f, {0, -0.5f}, 0);
        b2FixtureDef groundFixture;
        groundFixture.shape = &groundShape;
        groundFixture.friction = 0.2f;
        ground->CreateFixture(&groundFixture);

        b2PolygonShape walkerShape;
        walkerShape.SetAsBox(0.5f, 1);
        b2FixtureDef walkerFixture;
        walkerFixture.shape = &walkerShape;
        walkerFixture.density = 1;
        walkerFixture.friction = 0.2f;
        for (int i = 0; i < layout.walkers; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = {layout.WalkerX(i), 1};
            def.fixedRotation = true;
            def.angularDamping = 0.05f;
            b2Body* body = world_.CreateBody(&def);
            body->CreateFixture(&walkerFixture);
            walkers_.push_back(body);
        }
        b2PolygonShape bulletShape;
        bulletShape.SetAsBox(0.1f, 0.05f);
        b2FixtureDef bulletFixture;
        bulletFixture.shape = &bulletShape;
        bulletFixture.isSensor = true;
        for (int b = 0; b < layout.bullets; ++b) {
            b2BodyDef def;
            def.type = b2_kinematicBody;
            def.position = {layout.BulletStartX(b), Layout::BulletY(b)};
            def.linearVelocity = {kBulletSpeed, 0};
            def.angularDamping = 0.05f;
            b2Body* body = world_.CreateBody(&def);
            body->CreateFixture(&bulletFixture);
            bulletIndex_[body] = b;
            bullets_.push_back(body);
        }
        ground_ = ground;
        touched_.assign(bullets_.size(), false);
    }

    void Tick() {
        for (b2Body* walker : walkers_) {
            b2Vec2 p = walker->GetPosition();
            float vx = Toward0(p.x);
            walker->SetLinearVelocity({vx, walker->GetLinearVelocity().y});
            Closest ray;
            float ahead = vx > 0 ? 1.0f : -1.0f;
            b2Vec2 from{p.x + ahead * 0.51f, p.y};
            world_.RayCast(&ray, from, {from.x + ahead * kRayLength, from.y});
            if (ray.hit) ++rayHits;
        }
        world_.Step(kStep, 8, 3);
        for (std::size_t b = 0; b < bullets_.size(); ++b) {
            if (!touched_[b] && !layout_.OutOfField(bullets_[b]->GetPosition().x)) continue;
            touched_[b] = false;
            const int i = static_cast<int>(b);
            bullets_[b]->SetTransform({layout_.BulletStartX(i), Layout::BulletY(i)}, 0);
            bullets_[b]->SetLinearVelocity({kBulletSpeed, 0});
        }
    }

    void BeginContact(b2Contact* contact) override {
        b2Body* a = contact->GetFixtureA()->GetBody();
        b2Body* b = contact->GetFixtureB()->GetBody();
        Note(a);
        Note(b);
        if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) return;
        collisions += 2;                                    // both sides hear it
        if (a == ground_ || b == ground_) collisions += 1;  // the ground's second listener
    }

    long long relaunches = 0;
    long long rayHits = 0;
    long long collisions = 0;

  private:
    struct Closest : b2RayCastCallback {
        bool hit = false;
        float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float fraction) override {
            hit = true;
            return fraction;
        }
    };
    void Note(b2Body* body) {
        auto it = bulletIndex_.find(body);
        if (it == bulletIndex_.end()) return;
        auto b = static_cast<std::size_t>(it->second);
        if (touched_[b]) return;  // a second contact in the same step
        touched_[b] = true;
        ++relaunches;
    }

    Layout layout_;
    b2World world_;
    b2Body* ground_ = nullptr;
    std::vector<b2Body*> walkers_;
    std::vector<b2Body*> bullets_;
    std::map<b2Body*, int> bulletIndex_;
    std::vector<bool> touched_;  // by bullet, since the last step
};

// ---- through the engine ----

struct Counters {
    long long relaunches = 0;
    long long rayHits = 0;
    long long collisions = 0;
};

class PeerWalker : public engine::Component {
  public:
    engine::Body2D* body = nullptr;
    engine::PhysicsWorld* world = nullptr;
    Counters* counters = nullptr;
    void PhysicsTick() override {
        engine::Vec2 p = body->Position();
        float vx = Toward0(p.x);
        body->SetVelocity({vx, body->Velocity().y});
        float ahead = vx > 0 ? 1.0f : -1.0f;
        if (world->RayCast({p.x + ahead * 0.51f, p.y}, {ahead, 0}, kRayLength)) {
            ++counters->rayHits;
        }
    }
    void OnCollisionBegin(const engine::Collision2D&) override { ++counters->collisions; }
};

// Two listeners on the ground, as a level's ground carries more than its collider.
class PeerGround : public engine::Component {
  public:
    Counters* counters = nullptr;
    void OnCollisionBegin(const engine::Collision2D&) override { ++counters->collisions; }
};

class PeerBullet : public engine::Component {
  public:
    engine::Vec3 start;
    engine::Body2D* body = nullptr;
    const Layout* layout = nullptr;
    Counters* counters = nullptr;
    bool touched = false;
    void OnTriggerBegin(engine::Collider2D&) override {
        if (touched) return;
        touched = true;
        ++counters->relaunches;
    }
    void PhysicsTick() override {
        if (!touched && !layout->OutOfField(Object().Position().x)) return;
        touched = false;
        Object().SetPosition(start);
        Object().SetRotation(0);
        body->SetVelocity({kBulletSpeed, 0});
    }
};

class EngineWorld {
  public:
    explicit EngineWorld(Layout layout) : layout_(layout) {
        world_.SetGravity({0, -9.81f});
        engine::SceneObject* ground = scene_.CreateObject("Ground");
        auto* groundBox = ground->AddComponent<engine::BoxCollider2D>();
        groundBox->SetSize({2 * (layout.HalfWidth() + 50), 1});
        groundBox->SetOffset({0, -0.5f});
        groundBox->SetFriction(0.2f);
        for (int i = 0; i < 2; ++i) ground->AddComponent<PeerGround>()->counters = &counters;
        for (int i = 0; i < layout.walkers; ++i) {
            engine::SceneObject* walker = scene_.CreateObject("Walker");
            walker->SetLocalPosition({layout.WalkerX(i), 1});
            auto* body = walker->AddComponent<engine::Body2D>();
            body->SetFixedRotation(true);
            body->SetMass(2);  // what density 1 gives a 1 x 2 box
            auto* box = walker->AddComponent<engine::BoxCollider2D>();
            box->SetSize({1, 2});
            box->SetDensity(1);
            box->SetFriction(0.2f);
            auto* brain = walker->AddComponent<PeerWalker>();
            brain->body = body;
            brain->world = &world_;
            brain->counters = &counters;
        }
        for (int b = 0; b < layout.bullets; ++b) {
            engine::SceneObject* bullet = scene_.CreateObject("Bullet");
            engine::Vec3 start{layout.BulletStartX(b), Layout::BulletY(b), 0};
            bullet->SetLocalPosition(start);
            auto* body = bullet->AddComponent<engine::Body2D>();
            body->SetKinematic(true);
            body->SetVelocity({kBulletSpeed, 0});
            auto* box = bullet->AddComponent<engine::BoxCollider2D>();
            box->SetSize({0.2f, 0.1f});
            box->SetTrigger(true);
            auto* brain = bullet->AddComponent<PeerBullet>();
            brain->start = start;
            brain->body = body;
            brain->layout = &layout_;
            brain->counters = &counters;
        }
    }
    void Tick() { runtime_.Frame(kStep); }

    // Walkers and bullets hold pointers to this. It is declared before runtime_ and so is
    // destroyed after it, outliving the components.
    Counters counters;

  private:
    static engine::RuntimeOptions Options() {
        engine::RuntimeOptions options;
        options.assetsDir = TW_ASSETS_DIR;
        return options;
    }
    Layout layout_;
    engine::Runtime runtime_{Options()};
    engine::Scene& scene_ = runtime_.CreateEmptyScene("Peer");
    engine::PhysicsWorld& world_ = scene_.System<engine::PhysicsWorld>();
};

Layout LayoutOf(const benchmark::State& state) {
    return {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
}

// Relaunch counts of the last run of each side, by walker count, compared at the end.
std::map<int, long long>& RawCounts() {
    static std::map<int, long long> counts;
    return counts;
}
std::map<int, long long>& DiscreteCounts() {
    static std::map<int, long long> counts;
    return counts;
}
std::map<int, long long>& EngineCounts() {
    static std::map<int, long long> counts;
    return counts;
}

template <class World, class... Extra>
void RunWorkload(benchmark::State& state, std::map<int, long long>& counts, Extra... extra) {
    for (auto _ : state) {
        state.PauseTiming();
        World world(LayoutOf(state), extra...);
        for (int i = 0; i < kWarmUp; ++i) world.Tick();
        state.ResumeTiming();
        for (int i = 0; i < state.range(2); ++i) world.Tick();
        state.PauseTiming();
        long long relaunches = 0;
        long long rayHits = 0;
        long long collisions = 0;
        if constexpr (requires { world.counters; }) {
            relaunches = world.counters.relaunches;
            rayHits = world.counters.rayHits;
            collisions = world.counters.collisions;
        } else {
            relaunches = world.relaunches;
            rayHits = world.rayHits;
            collisions = world.collisions;
        }
        counts[static_cast<int>(state.range(0))] = relaunches;
        state.counters["relaunches"] = static_cast<double>(relaunches);
        state.counters["rayHits"] = static_cast<double>(rayHits);
        state.counters["collisions"] = static_cast<double>(collisions);
        state.ResumeTiming();
    }
    state.counters["usPerTick"] = benchmark::Counter(
        static_cast<double>(state.range(2)) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PeerBox2D(benchmark::State& state) {
    RunWorkload<RawWorld>(state, RawCounts());
}
void BM_PeerBox2DDiscrete(benchmark::State& state) {
    RunWorkload<RawWorld>(state, DiscreteCounts(), false);
}
void BM_PeerEngine(benchmark::State& state) {
    RunWorkload<EngineWorld>(state, EngineCounts());
}

// Args: walkers, bullets, timed ticks.
BENCHMARK(BM_PeerBox2D)
    ->Args({200, 100, 1000})
    ->Args({2000, 1000, 1000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_PeerBox2DDiscrete)
    ->Args({200, 100, 1000})
    ->Args({2000, 1000, 1000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_PeerEngine)
    ->Args({200, 100, 1000})
    ->Args({2000, 1000, 1000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    int status = 0;
    for (const auto* box2d : {&RawCounts(), &DiscreteCounts()}) {
        const char* kind = box2d == &RawCounts() ? "Box2D" : "Box2D without its continuous pass";
        for (const auto& [walkers, raw] : *box2d) {
            auto it = EngineCounts().find(walkers);
            if (it == EngineCounts().end()) continue;
            std::printf("N=%d: relaunches %s %lld, engine %lld%s\n", walkers, kind, raw, it->second,
                        raw == it->second ? "" : "  <- the two sides did different work");
            if (raw != it->second) status = 1;
        }
    }
    return status;
}
