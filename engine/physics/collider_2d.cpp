/*
 * Holds the settings common to colliders and passes changes on to the physics world through link_.
 * Setters store the value before they notify, so the world finds the new state when it reads it;
 * without a link they only store. OnActivate hands the collider to the world, and the other hooks
 * go through the link.
 */
#include "engine/physics/collider_2d.hpp"

#include "engine/core/scene.hpp"
#include "engine/physics/detail/world_core.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

// Defined here because the header only forward-declares ColliderLink, whose full type link_ needs
// for deletion.
Collider2D::Collider2D() = default;
Collider2D::~Collider2D() = default;

void Collider2D::Describe(Describer<Collider2D>& d) {
    d.Field("isTrigger", &Collider2D::isTrigger_);
    d.Field("offset", &Collider2D::offset_);
    d.Field("density", &Collider2D::density_);
    d.Field("friction", &Collider2D::friction_);
    d.Field("bounciness", &Collider2D::bounciness_);
}

void Collider2D::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (link_) link_->world->ColliderChanged(*this, false);
}

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetDensity(float density) {
    density_ = density;
    ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    ShapeChanged();
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    ShapeChanged();
}

// A link can exist while the shape is out of the world, so `built` is checked too.
Body2D* Collider2D::AttachedBody() const {
    return link_ && link_->built ? link_->body : nullptr;
}

void Collider2D::ShapeChanged() {
    if (link_) link_->world->ColliderChanged(*this, true);
}

void Collider2D::OnActivate() {
    GetScene().System<PhysicsWorld>().Core().ActivateCollider(*this);
}

void Collider2D::OnDeactivate() {
    if (link_) link_->world->ColliderChanged(*this, false);
}

void Collider2D::OnDestroy() {
    if (link_) link_->world->DestroyCollider(*this);
}

}  // namespace engine
