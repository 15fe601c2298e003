#include "player/player_shoot.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "player/gun.hpp"
#include "player/player_movement.hpp"
#include "player/weapon_manager.hpp"
#include "player/weapon_table.hpp"
#include "shared/cues.hpp"
#include "shared/layers.hpp"
#include "shared/panels.hpp"
#include "shared/victim.hpp"

namespace game {
namespace {

constexpr float kSightRange = 10;     // units: farther enemies are not aimed at
constexpr float kTurnRate = 20;       // turn factor per second of physics step
constexpr float kBossAimRise = 1.5f;  // units above a boss's origin: its body, not its feet
constexpr float kRadToDegExact = 57.29578f;

// fmod keeps the sign of its input, so negative angles need one more turn: -90 stays -90 and
// becomes 270.
float Wrap360(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    return w < 0 ? w + 360.0f : w;
}

// -180..180: the signed short way from one rotation to another.
float ShortestDelta(float from, float to) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
    // A half turn stays at +180.
    float d = Wrap360(to - from);
    return d > 180.0f ? d - 360.0f : d;
}

engine::Vec2 Direction(float degrees) {
    float rad = degrees * engine::kDegToRad;
    return {std::cos(rad), std::sin(rad)};
}

float AngleOf(engine::Vec2 v) {
    return std::atan2(v.y, v.x) * kRadToDegExact;
}

}  // namespace

void PlayerShoot::Describe(engine::Describer<PlayerShoot>& d) {
    d.Field("shootParticlesShotgun", &PlayerShoot::shootParticlesShotgun, engine::Required());
    d.Field("shootParticlesPistol", &PlayerShoot::shootParticlesPistol, engine::Required());
    d.Field("pistolBullet", &PlayerShoot::pistolBullet, engine::Required());
    d.Field("yellowBullet", &PlayerShoot::yellowBullet, engine::Required());
    d.Field("M32Bullet", &PlayerShoot::M32Bullet, engine::Required());
    d.Field("rocket", &PlayerShoot::rocket, engine::Required());
    d.Field("resting", &PlayerShoot::resting);
    d.Field("aimingRIght", &PlayerShoot::aimingRIght);
    d.Field("aimingLeft", &PlayerShoot::aimingLeft);
    d.Field("groundLayer", &PlayerShoot::groundLayer);
    d.Field("autoAim", &PlayerShoot::autoAim);
    d.Field("aimJoystick", &PlayerShoot::aimJoystick, engine::Required());
    d.Field("aimHandle", &PlayerShoot::aimHandle, engine::Required());
    d.Field("shootButton", &PlayerShoot::shootButton, engine::Required());
    d.Field("shootButtonLeft", &PlayerShoot::shootButtonLeft, engine::Required());
    // Working state; the partners (weaponManager, enemies, playerMovement, soundManager) and
    // the per-tick copies (gun, bulletPos) are found by the component itself.
    d.State("canShoot", &PlayerShoot::canShoot);
    d.State("enemyTarget", &PlayerShoot::enemyTarget);
    d.State("distanceToTarget", &PlayerShoot::distanceToTarget);
    d.State("shootTouching", &PlayerShoot::shootTouching);
    d.Operation("PlayerAimTouch", &PlayerShoot::PlayerAimTouch);
    d.Operation("PlayerAimTouchDone", &PlayerShoot::PlayerAimTouchDone);
}

void PlayerShoot::OnCreate() {
    weaponManager = Object().GetComponentInChildren<WeaponManager>(true);
    enemies = GetScene().FindByName("Enemies");
    playerMovement = GetScene().FindComponent<PlayerMovement>();
    soundManager = GetScene().FindComponent<CuePlayer>();
}

// CheckWeapon has to run before the muzzle is copied, or bulletPos would lag a frame behind a
// weapon change. With no Gun found, bulletPos keeps its last value.
void PlayerShoot::FrameTick() {
    CheckWeapon();
    SetController();
    if (gun) bulletPos = gun->bulletPos;
}

void PlayerShoot::PhysicsTick() {
    if (autoAim) {
        PlayerAim();
    } else {
        PlayerAimManual();
    }
}

// If no child is active, the previous gun is kept rather than cleared.
void PlayerShoot::CheckWeapon() {
    if (!weaponManager) return;
    const engine::SceneObject* held = nullptr;
    for (const engine::SceneObject* child : weaponManager->Object().Children()) {
        if (child->ActiveSelf()) held = child;
    }
    // Looked up when the weapon changes, not every frame.
    if (held && (!gun || &gun->Object() != held)) gun = held->GetComponent<Gun>();
}

const Victim* PlayerShoot::HealthOf(const engine::SceneObject& enemy) {
    KnownHealth& known = healthOf_[&enemy];
    if (known.enemy.Get() != &enemy || !known.health) {
        known.enemy = &enemy;
        known.health = enemy.GetComponent<Victim>();
    }
    return known.health.Get();
}

bool PlayerShoot::IsAlive(const engine::SceneObject& enemy) {
    const Victim* health = HealthOf(enemy);
    return health && health->IsAlive();
}

bool PlayerShoot::OnTargetLayer(const engine::SceneObject& hit, bool boss) {
    // A reference, so the number found below is stored in the member and later calls skip the
    // lookup by name.
    int& layer = boss ? bossLayer_ : enemyLayer_;
    if (layer == kUnresolvedLayer) layer = LayerNamed(GetRuntime(), boss ? "Boss" : "Enemy");
    return hit.Layer() == layer;
}

void PlayerShoot::SetController() {
    if (!weaponManager) return;
    if (HoldsAny(*weaponManager, false)) autoAim = true;
    if (HoldsAny(*weaponManager, true)) autoAim = false;
    SetShown(shootButtonLeft, !autoAim);
    SetShown(shootButton, autoAim);
    SetShown(aimJoystick, !autoAim);
}

void PlayerShoot::PlayerAimTouchDone() {
    // Resets the record, so an enemy in sight nearer than 100 units can become the target on the
    // next step.
    distanceToTarget = 100;
    shootTouching = false;
}

// The target a sight ray to each child of "Enemies" in turn would leave chosen: of the
// visible ones closer than distanceToTarget, the closest, and of equally close ones the first
// in order. Trying them nearest first and stopping at the first one in sight costs a crowd
// one ray or a few instead of one per enemy.
void PlayerShoot::ChooseTarget(engine::Vec2 arm) {
    const std::vector<engine::SceneObject*>& children = enemies->Children();
    // Enemies that are gone leave their entries behind; they are cleared now and then.
    if (healthOf_.size() > 2 * children.size() + 16) {
        std::erase_if(healthOf_, [](const auto& entry) { return !entry.second.enemy; });
    }
    candidates_.clear();
    for (std::size_t i = 0; i < children.size(); ++i) {
        engine::SceneObject* child = children[i];
        bool boss = child->CompareTag("BOSS");
        if (!boss && !(child->ActiveInHierarchy() && IsAlive(*child))) continue;
        engine::Vec2 toChild = child->Position().XY() - arm;
        float distance = toChild.Length();
        if (!(distance < distanceToTarget)) continue;  // could not replace the target
        candidates_.push_back({distance, i, child, toChild, boss});
    }
    // A heap with the nearest (then the first in order) on top.
    auto farther = [](const AimCandidate& x, const AimCandidate& y) {
        return x.distance != y.distance ? x.distance > y.distance : x.order > y.order;
    };
    std::make_heap(candidates_.begin(), candidates_.end(), farther);
    auto& physics = GetScene().System<engine::PhysicsWorld>();
    while (!candidates_.empty()) {
        std::pop_heap(candidates_.begin(), candidates_.end(), farther);
        const AimCandidate c = candidates_.back();
        candidates_.pop_back();
        // The first hit only has to be on the right layer; it need not be the child itself.
        auto hit = physics.RayCast(arm, c.toEnemy.Normalized(), kSightRange, groundLayer);
        if (!hit || !OnTargetLayer(*hit->object, c.boss)) continue;
        distanceToTarget = c.distance;
        enemyTarget = c.enemy;
        return;
    }
}

void PlayerShoot::PlayerAim() {
    engine::Vec2 arm = Object().Position().XY();
    if (enemies) ChooseTarget(arm);

    if (!shootTouching) {
        TurnToward(resting);
        return;
    }
    engine::SceneObject* target = enemyTarget.Get();
    if (!target) {
        TurnToward(AheadRotation());
        ShootActual();
    }
    if (target && !target->CompareTag("BOSS")) {
        bool alive = IsAlive(*target);
        TurnToward(alive ? RotationToward(target->Position().XY()) : AheadRotation());
        ShootActual();
        if (!alive) distanceToTarget = 100;
    }
    if (target && target->CompareTag("BOSS")) {
        TurnToward(RotationToward(target->Position().XY() + engine::Vec2{0, kBossAimRise}));
        ShootActual();
    }
}

void PlayerShoot::PlayerAimManual() {
    engine::Vec3 knob = aimHandle->LocalPosition();
    if (knob.x != 0 || knob.y != 0) {
        engine::Vec2 d = aimHandle->Position().XY() - aimJoystick->Position().XY();
        TurnToward(AngleOf(d) + 90);
    }
    if (!shootTouching || !weaponManager) return;
    for (WeaponId id : kManualAimFireOrder) {
        if ((*weaponManager).*EntryOf(id).holding) Shoot(id);
    }
}

void PlayerShoot::ShootActual() {
    if (!weaponManager) return;
    for (WeaponId id : kAutoAimFireOrder) {
        if ((*weaponManager).*EntryOf(id).holding) Shoot(id);
    }
}

void PlayerShoot::Shoot(WeaponId weapon) {
    const ShotDescription& shot = EntryOf(weapon).shot;
    if (shot.logEveryCall) engine::Log(shot.logEveryCall);
    if (!GateOpen()) return;
    if (shot.logWhenFired) engine::Log(shot.logWhenFired);
    BeginShot(shot.cue);
    if (shot.flash) Flash(*(this->*shot.flash));
    const engine::Template& projectile = *(this->*shot.projectile);
    for (int i = 0; i < shot.rounds; ++i) {
        if (shot.launched) {
            Launch(projectile, shot.spread ? Spread() : 0);
        } else {
            // The pistol round flies along its own -y axis, which the arm's rotation points at
            // the aim.
            GetScene().Spawn(projectile, bulletPos->Position(), ArmRotation());
        }
    }
}

// The world transform includes the hero's mirroring. An arm along (1, 0) reads 0 + 90 = 90; one
// along (-1, 0) reads 180 + 90 = 270, the same as -90.
float PlayerShoot::ArmRotation() const {
    // Measured from the drawn arm, which hangs along its local -y axis at rest.
    engine::Vec2 along = Object().WorldTransform().ApplyVector({0, -1});
    return Wrap360(AngleOf(along) + 90);
}

void PlayerShoot::SetArmRotation(float degrees) {
    engine::SceneObject& arm = Object();
    engine::Vec2 along = Direction(degrees - 90);
    if (const engine::SceneObject* parent = arm.Parent()) {
        // Brings the on-screen direction into the parent's space, where the local rotation is
        // measured. Under a parent mirrored in x, a goal of 90 gives (1, 0), then (-1, 0), and so
        // a local rotation of 270.
        along = parent->WorldTransform().Inverse().ApplyVector(along);
    }
    arm.SetLocalRotation(Wrap360(AngleOf(along) + 90));
}

void PlayerShoot::TurnToward(float goal) {
    // A step of 0.02 s gives 0.4, so a goal 90 degrees away is approached by 36, then 21.6. The
    // cap keeps steps longer than 0.05 s from overshooting.
    float t = std::min(1.0f, DeltaTime() * kTurnRate);
    float from = ArmRotation();
    SetArmRotation(from + ShortestDelta(from, goal) * t);
}

float PlayerShoot::AheadRotation() const {
    // Without a PlayerMovement the hero counts as facing left.
    bool facingRight = playerMovement && playerMovement->Object().LocalScale().x > 0;
    return facingRight ? aimingRIght : aimingLeft;
}

float PlayerShoot::RotationToward(engine::Vec2 point) const {
    return AngleOf(point - Object().Position().XY()) + 90;
}

bool PlayerShoot::GateOpen() const {
    // Without a held weapon or its muzzle there is nothing to fire from.
    return GetRuntime().Input().PointerHeld() && canShoot && gun && bulletPos;
}

void PlayerShoot::BeginShot(std::string CuePlayer::*cue) {
    PlayCue(soundManager, cue);
    StartRoutine(WaitForShoot(gun->delay));
    canShoot = false;
}

void PlayerShoot::Flash(const engine::Template& effect) {
    GetScene().Spawn(effect, bulletPos->Position(), ArmRotation());
}

void PlayerShoot::Launch(const engine::Template& projectile, float spread) {
    engine::SceneObject* shot =
        GetScene().Spawn(projectile, bulletPos->Position(), ArmRotation() - 90 + spread);
    if (auto* body = shot->GetComponent<engine::Body2D>())
        body->SetVelocity(shot->Right() * gun->speed);
}

float PlayerShoot::Spread() {
    // A recoil pushed below zero by upgrades still spreads both ways.
    float r = std::fabs(gun->recoil);
    // A recoil of -3 gives the range -3 to 3; without fabs the bounds would be reversed.
    return GetRuntime().GetRandom().Range(-r, r);
}

engine::Routine PlayerShoot::WaitForShoot(float seconds) {
    co_await engine::Wait(seconds);
    canShoot = true;
}

}  // namespace game
