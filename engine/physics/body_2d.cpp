/*
 * Keeps a rigid body's settings in the component and passes changes on to the Box2D body once
 * there is one. OnCreate and OnActivate reach the physics world through the scene, later calls
 * through link_. While link_ or its body is missing, velocities and forces gather in the fields
 * here and the getters answer from those. Angles are degrees on this side and radians in Box2D, so
 * they are converted at each crossing.
 */
#include "engine/physics/body_2d.hpp"

#include <cmath>

#include "engine/core/scene.hpp"
#include "engine/physics/detail/world_core.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {
namespace {

// NaN or infinity given to one body would spread to others through contacts, so the setters ignore
// such values and keep the old ones.
bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

b2Vec2 ToBox2D(Vec2 v) {
    return {v.x, v.y};
}

}  // namespace

FieldSetter<BodyType> FieldCodec<BodyType>::Compile(const Json& j, CompileScope&) {
    if (j.is_string()) {
        const std::string& name = j.get_ref<const std::string&>();
        if (name == "Dynamic") return ConstantSetter(BodyType::Dynamic);
        if (name == "Kinematic") return ConstantSetter(BodyType::Kinematic);
        if (name == "Static") return ConstantSetter(BodyType::Static);
    }
    throw FieldError("expected \"Dynamic\", \"Kinematic\" or \"Static\"");
}

Body2D::Body2D() = default;
Body2D::~Body2D() = default;

void Body2D::Describe(Describer<Body2D>& d) {
    d.Field("bodyType", &Body2D::type_);
    d.Field("mass", &Body2D::mass_);
    d.Field("useAutoMass", &Body2D::useAutoMass_);
    d.Field("linearDamping", &Body2D::linearDamping_);
    d.Field("angularDamping", &Body2D::angularDamping_);
    d.Field("gravityScale", &Body2D::gravityScale_);
    d.Field("fixedRotation", &Body2D::fixedRotation_);
    d.Field("continuous", &Body2D::continuous_);
    d.Field("canSleep", &Body2D::canSleep_);
}

void Body2D::OnCreate() {
    GetScene().System<PhysicsWorld>().Core().BodyAdded(*this);
}

void Body2D::OnActivate() {
    GetScene().System<PhysicsWorld>().Core().ActivateBody(*this);
}

void Body2D::OnDeactivate() {
    // A body that was never linked has nothing in the world to leave.
    if (link_) link_->world->DeactivateBody(*this);
}

void Body2D::OnDestroy() {
    if (link_) link_->world->DestroyBody(*this);
}

void Body2D::SetType(BodyType type) {
    if (type == type_) return;
    // Stored before the world is told, since the call hands over only this component.
    type_ = type;
    if (link_) link_->world->BodyTypeChanged(*this);
}

void Body2D::SetKinematic(bool kinematic) {
    // False gives Dynamic whatever the type was before, so a static body starts to move too.
    SetType(kinematic ? BodyType::Kinematic : BodyType::Dynamic);
}

Vec2 Body2D::Velocity() const {
    if (!link_ || !link_->body) return velocity_;
    b2Vec2 v = link_->body->GetLinearVelocity();
    return {v.x, v.y};
}

void Body2D::SetVelocity(Vec2 velocity) {
    if (!Finite(velocity)) return;
    if (link_ && link_->body) {
        link_->body->SetLinearVelocity(ToBox2D(velocity));
    } else {
        // Only written while there is no body; afterwards the Box2D body holds the current
        // velocity and this field is not kept up to date.
        velocity_ = velocity;
    }
}

float Body2D::AngularVelocity() const {
    if (!link_ || !link_->body) return angularVelocity_;
    return link_->body->GetAngularVelocity() * kRadToDeg;
}

void Body2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    if (link_ && link_->body) {
        link_->body->SetAngularVelocity(degreesPerSecond * kDegToRad);
    } else {
        angularVelocity_ = degreesPerSecond;
    }
}

void Body2D::SetGravityScale(float scale) {
    if (!std::isfinite(scale)) return;
    gravityScale_ = scale;
    if (link_ && link_->body) {
        link_->body->SetGravityScale(scale);
        // Box2D does not wake a body when its gravity scale changes, so a sleeping one would stay
        // where it rests.
        link_->body->SetAwake(true);
    }
}

float Body2D::Mass() const {
    // Box2D reports a mass of 0 for static and kinematic bodies; those answer with the configured
    // mass instead.
    if (link_ && link_->body && link_->body->GetType() == b2_dynamicBody) {
        return link_->body->GetMass();
    }
    return mass_;
}

void Body2D::SetMass(float kilograms) {
    if (!std::isfinite(kilograms) || kilograms <= 0) return;
    mass_ = kilograms;
    if (link_) link_->world->BodyMassChanged(*this);
}

void Body2D::SetLinearDamping(float perSecond) {
    if (!std::isfinite(perSecond) || perSecond < 0) return;
    linearDamping_ = perSecond;
    if (link_ && link_->body) link_->body->SetLinearDamping(perSecond);
}

void Body2D::SetAngularDamping(float perSecond) {
    if (!std::isfinite(perSecond) || perSecond < 0) return;
    angularDamping_ = perSecond;
    if (link_ && link_->body) link_->body->SetAngularDamping(perSecond);
}

void Body2D::SetFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (link_ && link_->body) {
        link_->body->SetFixedRotation(fixed);  // resets the mass
        // Has to follow SetFixedRotation, which works the mass out again from the fixtures'
        // densities and so would drop a mass set here.
        link_->world->BodyMassChanged(*this);
    }
}

float Body2D::Rotation() const {
    if (!link_ || !link_->body) return Object().Rotation();
    return link_->body->GetAngle() * kRadToDeg;
}

void Body2D::SetRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    // The object turns first because the body follows it; the world then places the body without
    // waiting for a step.
    Object().SetRotation(degrees);
    if (link_) link_->world->PlaceBody(*this);
}

Vec2 Body2D::Position() const {
    if (!link_ || !link_->body) return Object().Position().XY();
    b2Vec2 p = link_->body->GetPosition();
    return {p.x, p.y};
}

void Body2D::AddForce(Vec2 force) {
    if (!Finite(force)) return;
    if (link_ && link_->body) {
        // The true wakes the body: Box2D drops a force on a sleeping one.
        link_->body->ApplyForceToCenter(ToBox2D(force), true);
    } else {
        force_ += force;
    }
}

void Body2D::AddImpulse(Vec2 impulse) {
    if (!Finite(impulse)) return;
    if (link_ && link_->body) {
        // Changes the velocity at once, where a force waits for the next step.
        link_->body->ApplyLinearImpulseToCenter(ToBox2D(impulse), true);
    } else if (type_ == BodyType::Dynamic && mass_ > 0) {
        // The same sum Box2D does: an impulse of 6 on a mass of 2 adds 3 to the velocity. Other
        // types ignore impulses, and the mass is tested because data can set it without passing
        // SetMass.
        velocity_ += impulse / mass_;
    }
}

}  // namespace engine
