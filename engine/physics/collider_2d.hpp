#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/data/describe.hpp"
#include "engine/physics/shape_piece.hpp"

namespace engine {

class Body2D;
class SceneObject;

namespace detail {
struct ColliderLink;
class WorldCore;
}  // namespace detail

/// What OnCollisionBegin receives: one solid contact that began in the last physics step, as
/// seen from the receiving side.
struct Collision2D {
    /// The other side's collider.
    Collider2D* collider = nullptr;
    /// The other collider's object.
    SceneObject* otherObject = nullptr;
    /// The receiving side's own collider (an object may carry several).
    Collider2D* ownCollider = nullptr;
    /// Unit vector from the other side into the receiving side: the direction in which the
    /// contact pushes the receiver.
    Vec2 normal;
    /// World points of the contact (one or two).
    std::vector<Vec2> points;
    /// The other body's velocity minus the receiver's at the first point when the contact
    /// began (units per second).
    Vec2 relativeVelocity;
};

/// The base of every collider. A collider gives its object a shape in the physics world: on
/// the object's own Body2D, else on the nearest ancestor's Body2D (placed by the relative
/// transform), else on a static body of its own. Offsets and sizes are scaled by the
/// object's scale (a negative x scale mirrors the offset).
///
/// Disabling the component takes the shape out of the world: it neither touches nor is found
/// by queries. Switching `isTrigger` ends the contacts of one kind and begins those of the
/// other. Changes made inside a contact callback apply right after the callbacks of the step.
class Collider2D : public Component {
  public:
    Collider2D();
    ~Collider2D() override;

    static void Describe(Describer<Collider2D>& d);

    /// A trigger reports overlaps (OnTrigger*) and pushes nothing.
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    /// Centre of the shape in the object's local space (world units before scale).
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    /// Mass per square unit; gives the body its mass when the body asks for automatic mass.
    float Density() const { return density_; }
    void SetDensity(float density);
    /// Coulomb friction coefficient, 0 (ice) and up.
    float Friction() const { return friction_; }
    void SetFriction(float friction);
    /// Restitution: 0 stops dead, 1 bounces back at full speed.
    float Bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    /// The Body2D that carries this shape, or null (a static body of its own, or not yet in
    /// the world).
    Body2D* AttachedBody() const;

    /// Appends this collider's shape, mapped from its object's local space by `toFrame`.
    /// Returns false when part of the outline could not be used.
    virtual bool BuildShape(const Affine2D& toFrame, std::vector<ShapePiece>& out) const = 0;

    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;

  protected:
    /// Called by derived classes when their geometry fields change.
    void ShapeChanged();

  private:
    friend class detail::WorldCore;

    // Fields as data sets them ("isTrigger", "offset", ...), with their defaults.
    /// Solid unless asked: most colliders are bodies and ground.
    bool isTrigger_ = false;
    /// Local units from the object's origin.
    Vec2 offset_;
    /// Kilograms per square unit, used only with Body2D useAutoMass.
    float density_ = 1;
    /// 0.4: boxes slide a little, characters do not skate.
    float friction_ = 0.4f;
    /// 0: contacts do not bounce.
    float bounciness_ = 0;
    std::unique_ptr<detail::ColliderLink> link_;
};

}  // namespace engine
