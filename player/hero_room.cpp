#include "player/hero_room.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/capsule_collider_2d.hpp"
#include "engine/physics/physics_world.hpp"

namespace game {
namespace {

// Kept off the shape's outline, so that standing on the ground or against a wall is no
// overlap.
constexpr float kSkin = 0.05f;

}  // namespace

bool HeroFitsAt(const engine::SceneObject& hero, engine::Vec2 feet, engine::LayerMask solid) {
    engine::Vec2 size;
    engine::Vec2 offset;
    if (const auto* capsule = hero.GetComponent<engine::CapsuleCollider2D>()) {
        size = capsule->Size();
        offset = capsule->Offset();
    } else if (const auto* box = hero.GetComponent<engine::BoxCollider2D>()) {
        size = box->Size();
        offset = box->Offset();
    } else {
        return true;
    }
    engine::Vec3 scale = hero.LocalScale();
    size = {std::abs(size.x * scale.x), std::abs(size.y * scale.y)};
    offset = {offset.x * scale.x, offset.y * scale.y};
    // A column of circles as wide as the body, from the feet to the head.
    float radius = std::min(size.x, size.y) / 2 - kSkin;
    if (radius <= 0) return true;
    engine::Vec2 center = feet + offset;
    float lowest = center.y - size.y / 2 + kSkin + radius;
    float highest = center.y + size.y / 2 - kSkin - radius;
    auto& physics = hero.GetScene().System<engine::PhysicsWorld>();
    for (float y = lowest;; y = std::min(highest, y + radius)) {
        if (physics.OverlapCircle({center.x, y}, radius, solid, engine::QueryTriggers::Ignore)) {
            return false;
        }
        if (y >= highest) return true;
    }
}

}  // namespace game
