#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "engine/data/layer_mask.hpp"
#include "engine/routine/routine.hpp"

namespace game {

class Gun;
class PlayerMovement;
class CuePlayer;
class Victim;
class WeaponManager;
enum class WeaponId;

/// The hero's aiming arm: turns toward the nearest visible enemy (light weapons) or by the
/// aiming stick (heavy weapons) and fires the held weapon while a fire button is held.
///
/// Rotations here are the arm's rotation as seen on screen, in degrees: the aim direction's
/// angle plus 90 (0 hangs down, 90 aims right, -90 aims left), also while the hero faces
/// left and his mirrored drawing turns the arm's local rotation the other way.
class PlayerShoot : public engine::Component {
  public:
    engine::Ref<WeaponManager> weaponManager;    ///< in this object's subtree, found on creation
    engine::Ref<engine::SceneObject> bulletPos;  ///< muzzle of the held weapon, each frame
    const engine::Template* shootParticlesShotgun = nullptr;  ///< flash of AK, M4, Shotgun
    const engine::Template* shootParticlesPistol = nullptr;   ///< flash of the Pistol
    const engine::Template* pistolBullet = nullptr;           ///< moves by itself
    const engine::Template* yellowBullet = nullptr;           ///< AK, M4 and Shotgun; launched here
    const engine::Template* M32Bullet = nullptr;              ///< grenade round; launched here
    const engine::Template* rocket = nullptr;                 ///< RPG rocket; launched here
    bool canShoot = false;  ///< fire-rate gate: closed by a shot, open again `delay` s later
    engine::Ref<Gun> gun;   ///< the held weapon's Gun, each frame
    engine::Ref<engine::SceneObject> enemyTarget;  ///< current auto-aim target
    engine::Ref<engine::SceneObject> enemies;      ///< "Enemies", found on creation
    float distanceToTarget = 100;                  ///< units to the target when it was chosen
    bool shootTouching = false;                    ///< a fire button is held
    float resting = 0;                             ///< arm rotation with the gun lowered, degrees
    float aimingRIght = 90;         ///< straight ahead for a hero facing right, degrees
    float aimingLeft = -90;         ///< straight ahead for a hero facing left, degrees
    engine::LayerMask groundLayer;  ///< what the sight ray can hit: obstacles, 10 and 21
    engine::Ref<PlayerMovement> playerMovement;        ///< the hero's, found on creation
    bool autoAim = false;                              ///< light weapon held (set each frame)
    engine::Ref<engine::SceneObject> aimJoystick;      ///< aiming stick, shown for heavy weapons
    engine::Ref<engine::SceneObject> aimHandle;        ///< the aiming stick's knob
    engine::Ref<engine::SceneObject> shootButton;      ///< fire button, light weapons
    engine::Ref<engine::SceneObject> shootButtonLeft;  ///< fire button, heavy weapons
    engine::Ref<CuePlayer> soundManager;               ///< found on creation

    static void Describe(engine::Describer<PlayerShoot>& d);

    void OnCreate() override;
    void OnStart() override { canShoot = true; }
    void FrameTick() override;
    void PhysicsTick() override;

    /// The active held weapon's Gun (the last active child of the WeaponManager wins).
    void CheckWeapon();
    /// Aiming mode and the visible fire controls from the holding flags.
    void SetController();
    /// Press of either fire button.
    void PlayerAimTouch() { shootTouching = true; }
    /// Release of either fire button.
    void PlayerAimTouchDone();
    /// Auto-aim: target choice, turning and firing.
    void PlayerAim();
    /// Manual aim: stick turning and heavy-weapon firing.
    void PlayerAimManual();
    /// Fires the held light weapon (and the RPG).
    void ShootActual();
    /// One shot of a weapon as the weapon table describes it, if the fire gate is open.
    void Shoot(WeaponId weapon);

    /// The arm's rotation as seen on screen, degrees in [0, 360).
    float ArmRotation() const;
    /// Turns the arm to an on-screen rotation at once.
    void SetArmRotation(float degrees);

  private:
    void TurnToward(float goal);
    float AheadRotation() const;
    float RotationToward(engine::Vec2 point) const;
    /// The fire gate of every shot: primary pointer held and `canShoot`.
    bool GateOpen() const;
    /// Cue, gate wait and flag of a shot that fires.
    void BeginShot(std::string CuePlayer::*cue);
    void Flash(const engine::Template& effect);
    /// Spawns a launched projectile along the arm, turned by `spread` degrees.
    void Launch(const engine::Template& projectile, float spread);
    float Spread();

    engine::Routine WaitForShoot(float seconds);

    /// The target search of PlayerAim.
    void ChooseTarget(engine::Vec2 arm);

    /// The health of an enemy the aim looks at, cast once per enemy rather than every step.
    const Victim* HealthOf(const engine::SceneObject& enemy);
    bool IsAlive(const engine::SceneObject& enemy);
    /// Whether a sight ray's hit is on the layer of the enemies (or of the bosses).
    bool OnTargetLayer(const engine::SceneObject& hit, bool boss);

    struct KnownHealth {
        engine::Ref<const engine::SceneObject> enemy;  // reads null once that enemy is gone
        engine::Ref<Victim> health;
    };
    std::unordered_map<const engine::SceneObject*, KnownHealth> healthOf_;
    struct AimCandidate {
        float distance;
        std::size_t order;  // among the children of "Enemies"
        engine::SceneObject* enemy;
        engine::Vec2 toEnemy;
        bool boss;
    };
    std::vector<AimCandidate> candidates_;  // kept to save allocations each step
    int enemyLayer_ = kUnresolvedLayer;     // numbers of the layers by name, found on first use
    int bossLayer_ = kUnresolvedLayer;
    static constexpr int kUnresolvedLayer = -2;
};

}  // namespace game
