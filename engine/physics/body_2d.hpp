#pragma once

#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/data/describe.hpp"

namespace engine {

namespace detail {
struct BodyLink;
class WorldCore;
}  // namespace detail

/// How a body moves.
enum class BodyType {
    Dynamic,    ///< moved by gravity, forces and contacts
    Kinematic,  ///< moved by its velocity only; pushes dynamic bodies, is not pushed
    Static,     ///< does not move by itself (level geometry)
};

/// In data: "Dynamic", "Kinematic" or "Static".
template <>
struct FieldCodec<BodyType> {
    static FieldSetter<BodyType> Compile(const Json& j, CompileScope& scope);
};

/// The rigid body of an object. The body follows the object: each physics step first moves
/// the body to wherever code has put the object since the last step (keeping its velocity),
/// then simulates, then writes the body's position and rotation back to the object. The
/// colliders of the object and of its descendants (down to the next Body2D) are its shape.
///
/// The body enters the world when its object is first active, leaves the simulation while
/// the object is inactive and is gone with the object. Every setter works at any time,
/// also before the body exists and inside contact callbacks.
class Body2D : public Component {
  public:
    Body2D();
    ~Body2D() override;

    static void Describe(Describer<Body2D>& d);

    BodyType Type() const { return type_; }
    /// Changing the type keeps the contacts that go on touching (no new Begin callbacks).
    void SetType(BodyType type);
    /// Kinematic: moved by its velocity only.
    bool IsKinematic() const { return type_ == BodyType::Kinematic; }
    /// True makes the body kinematic, false dynamic.
    void SetKinematic(bool kinematic);

    /// Linear velocity of the body's origin, units per second.
    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    /// Angular velocity, degrees per second counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// Multiplies the world's gravity for this body (0: floats, 4: falls fast).
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    /// Mass in kilograms (unless the body takes its mass from its colliders' density).
    float Mass() const;
    void SetMass(float kilograms);
    /// Linear damping per second: 0 keeps the speed, larger values slow the body down.
    float LinearDamping() const { return linearDamping_; }
    void SetLinearDamping(float perSecond);
    /// Angular damping per second (0.05 by default: a spinning body slowly stops).
    float AngularDamping() const { return angularDamping_; }
    void SetAngularDamping(float perSecond);
    /// A body with fixed rotation is never turned by contacts.
    bool FixedRotation() const { return fixedRotation_; }
    void SetFixedRotation(bool fixed);
    /// The body's rotation in degrees (the object's world rotation after each step).
    float Rotation() const;
    /// Turns body and object at once.
    void SetRotation(float degrees);
    /// The body's position in world units (the object's world position after each step).
    Vec2 Position() const;

    /// A force in kilogram units per second squared at the centre of mass, acting through
    /// the next physics step (call it each PhysicsTick for a lasting push).
    void AddForce(Vec2 force);
    /// An impulse in kilogram units per second at the centre of mass: the velocity changes
    /// at once by impulse / mass.
    void AddImpulse(Vec2 impulse);

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;

  private:
    friend class detail::WorldCore;

    // Fields as data sets them ("bodyType", "mass", ...), with their defaults and why.
    /// Dynamic: most bodies in a level fall and get pushed.
    BodyType type_ = BodyType::Dynamic;
    /// Kilograms: 1 keeps impulses and velocities in the same numbers.
    float mass_ = 1;
    /// True takes the mass from the colliders' density and area instead of `mass`.
    bool useAutoMass_ = false;
    /// Per second: no air drag unless asked for.
    float linearDamping_ = 0;
    /// Per second: a little, so that spinning debris comes to rest.
    float angularDamping_ = 0.05f;
    /// 1: the world's gravity as it is.
    float gravityScale_ = 1;
    /// Characters stay upright: set it for them; crates and debris tumble.
    bool fixedRotation_ = false;
    /// Swept against static and kinematic colliders each step, for fast small bodies (shots,
    /// falling pickups) that would otherwise pass through a thin platform between two steps;
    /// a trigger is stopped where it first met one. Off: most bodies are slow and large
    /// enough, and the sweep costs a query a step.
    bool continuous_ = false;
    /// Bodies at rest may stop being simulated (woken by any touch or change).
    bool canSleep_ = true;
    // Set before the body exists, given to it when it is made.
    Vec2 velocity_;
    float angularVelocity_ = 0;
    Vec2 force_;
    std::unique_ptr<detail::BodyLink> link_;
};

}  // namespace engine
