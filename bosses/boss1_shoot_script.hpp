#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "engine/routine/routine.hpp"

namespace engine {
class Template;
}

namespace game {

class BOSS1Script;
class CuePlayer;

/// The first boss's gun: sweeps up and down within a band in front of the boss at 30 degrees
/// per second, fires a bullet at most every `shootDelaySec` seconds, and has the boss face the
/// hero again every `turnAroundTimer` seconds while it fires. The shoot state calls Shoot on
/// every update; the E key does too, in any state, with the debug keys on.
class BOSS1ShootScript : public engine::Component {
  public:
    const engine::Template* bulletPrefab = nullptr;  ///< the bullet; it hurts the hero itself
    engine::Ref<engine::SceneObject> bulletPos;      ///< the muzzle point
    float bulletSpeed = 0;                           ///< units per second
    float recoil = 0;                                ///< spread, degrees either way
    bool quatDown = false;                           ///< the gun sweeps downward now
    float shootDelaySec = 0;                         ///< least time between bullets, seconds
    float offset = 0;  ///< degrees added to the gun's angle for the muzzle effect
    const engine::Template* shootParticles = nullptr;    ///< muzzle effect, one per bullet
    engine::Ref<engine::SceneObject> coolDownParticles;  ///< shown while the boss rests
    engine::Ref<BOSS1Script> boss1Script;                ///< the scene's one, found on activation
    float turnAroundTimer = 0;            ///< seconds between re-facing turns while firing
    engine::Ref<CuePlayer> soundManager;  ///< found on activation

    static void Describe(engine::Describer<BOSS1ShootScript>& d);

    void OnActivate() override;
    void OnStart() override { shootDelay = true; }
    void FrameTick() override;

    /// One step of sweeping and firing.
    void Shoot();
    /// Turns the gun by `rotate` degrees per second for this frame.
    void ShootWaving(float rotate);

  private:
    engine::Routine ShootDelay();
    bool shootDelay = true;  // the gun may fire now
    float zero = 0;          // seconds toward the next re-facing turn
};

}  // namespace game
