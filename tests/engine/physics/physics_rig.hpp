#pragma once

// A small scene for the physics tests: objects with bodies and colliders built in code, and a
// component that writes down every contact callback it hears.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/data/template.hpp"
#include "engine/engine_components.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine::testing {

// Layers of the fixture's physics.json ("Ghost" passes through "Ground").
constexpr int kPlayer = 9;
constexpr int kEnemy = 10;
constexpr int kShot = 11;
constexpr int kGround = 16;
constexpr int kGhost = 20;

inline engine::RuntimeOptions Options() {
    engine::RuntimeOptions o;
    o.assetsDir = TW_FIXTURES_DIR "/physics/fixtures/assets";
    return o;
}

/// Writes down the contact callbacks of its object: "Begin Zone", "Stay Zone", "End Zone",
/// "Hit Ground" (solid), with the other collider's object name.
class ContactLog : public engine::Component {
  public:
    std::vector<std::string> events;
    std::vector<engine::Collision2D> collisions;
    std::function<void(ContactLog&, engine::Collider2D&)> onTriggerBegin;

    void OnTriggerBegin(engine::Collider2D& other) override {
        events.push_back("Begin " + other.Object().Name());
        if (onTriggerBegin) onTriggerBegin(*this, other);
    }
    void OnTriggerStay(engine::Collider2D& other) override {
        events.push_back("Stay " + other.Object().Name());
    }
    void OnTriggerEnd(engine::Collider2D& other) override {
        events.push_back("End " + other.Object().Name());
    }
    void OnCollisionBegin(const engine::Collision2D& collision) override {
        events.push_back("Hit " + collision.otherObject->Name());
        collisions.push_back(collision);
    }

    /// How many events start with `prefix` ("Begin", "Stay Zone", ...).
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const auto& e : events) n += e.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

class PhysicsRig : public ::testing::Test {
  protected:
    PhysicsRig() {
        engine::RegisterEngineComponents(engine::ComponentRegistry::Global());
        engine::ComponentRegistry::Global().Add<ContactLog>("ContactLog");
    }

    engine::Runtime runtime{Options()};
    engine::Scene& scene = runtime.CreateEmptyScene("Test");
    engine::PhysicsWorld& world = scene.System<engine::PhysicsWorld>();

    engine::SceneObject* Object(const std::string& name, engine::Vec2 position, int layer = 0,
                                engine::SceneObject* parent = nullptr) {
        engine::SceneObject* o = scene.CreateObject(name, parent);
        o->SetLayer(layer);
        o->SetLocalPosition(position);
        return o;
    }
    static engine::Body2D* Body(engine::SceneObject* o,
                                engine::BodyType type = engine::BodyType::Dynamic,
                                float gravityScale = 1) {
        auto* body = o->AddComponent<engine::Body2D>();
        body->SetType(type);
        body->SetGravityScale(gravityScale);
        return body;
    }
    static engine::BoxCollider2D* Box(engine::SceneObject* o, engine::Vec2 size,
                                      bool trigger = false) {
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        return box;
    }
    static ContactLog* Log(engine::SceneObject* o) { return o->AddComponent<ContactLog>(); }

    /// A template named `name` whose object is the JSON `object`.
    const engine::Template& AddTemplate(const std::string& name, const char* object) {
        return runtime.Templates().Add(name, {{"object", engine::Json::parse(object)}});
    }

    /// A wide static floor whose top is at y = 0.
    engine::SceneObject* Floor(int layer = kGround) {
        engine::SceneObject* floor = Object("Ground", {0, -0.5f}, layer);
        Box(floor, {40, 1});
        return floor;
    }

    /// Runs `n` frames of exactly one physics step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(engine::Time::kFixedStep);
    }
};

}  // namespace engine::testing
