/*
 * Forwards the scene's physics calls to a WorldCore that each PhysicsWorld creates and owns alone.
 * The constructor loads the settings and hands them to the core; later reads go back to the core,
 * so no second copy here can fall out of step. Only the circle overlaps add work of their own,
 * collecting colliders in a local list.
 */
#include "engine/physics/physics_world.hpp"

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/detail/world_core.hpp"

namespace engine {

// A missing physics.json gives the defaults, while a bad value throws LoadError out of this
// constructor. Layer names in the file resolve through the runtime's layers, so those must be
// filled in first.
PhysicsWorld::PhysicsWorld(Scene& scene)
    : core_(std::make_unique<detail::WorldCore>(
          scene, PhysicsSettings::Load(scene.GetRuntime().AssetsDir() / "physics.json",
                                       scene.GetRuntime().Layers()))) {}

// Defaulted here because unique_ptr needs the complete WorldCore to delete it, and the header only
// forward-declares that class.
PhysicsWorld::~PhysicsWorld() = default;

const PhysicsSettings& PhysicsWorld::Settings() const {
    return core_->Settings();
}

Vec2 PhysicsWorld::Gravity() const {
    return core_->Settings().gravity;
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    core_->SetGravity(gravity);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    return core_->Settings().LayersCollide(a, b);
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    core_->SetLayersCollide(a, b, collide);
}

void PhysicsWorld::SetAllowSleeping(bool allow) {
    core_->SetAllowSleeping(allow);
}

std::optional<RayHit> PhysicsWorld::RayCast(Vec2 origin, Vec2 direction, float distance,
                                            LayerMask mask, QueryTriggers triggers,
                                            const Body2D* ignoreBody) {
    return core_->RayCast(origin, direction, distance, mask, triggers, ignoreBody);
}

bool PhysicsWorld::RayHits(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                           QueryTriggers triggers) {
    return core_->RayHits(origin, direction, distance, mask, triggers);
}

Collider2D* PhysicsWorld::OverlapCircle(Vec2 center, float radius, LayerMask mask,
                                        QueryTriggers triggers) {
    std::vector<Collider2D*> found;
    core_->OverlapCircle(center, radius, mask, triggers, true, found);
    // With several overlapping colliders, the one returned depends on the order in which the core
    // fills the list.
    return found.empty() ? nullptr : found.front();
}

Collider2D* PhysicsWorld::OverlapBox(Vec2 lower, Vec2 upper, LayerMask mask, QueryTriggers triggers,
                                     const Body2D* ignoreBody) {
    return core_->OverlapBox(lower, upper, mask, triggers, ignoreBody);
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, LayerMask mask,
                                                        QueryTriggers triggers) {
    std::vector<Collider2D*> found;
    core_->OverlapCircle(center, radius, mask, triggers, false, found);
    return found;
}

void PhysicsWorld::ForEachColliderOutline(
    const std::function<void(const ColliderOutline&)>& visit) const {
    core_->ForEachOutline(visit);
}

PhysicsStats PhysicsWorld::Stats() const {
    return core_->Stats();
}

void PhysicsWorld::StepWorld(float stepSeconds) {
    core_->Step(stepSeconds);
}

}  // namespace engine
