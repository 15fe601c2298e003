#pragma once

#include "engine/anim/anim_controller.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "shared/victim.hpp"

namespace game {

class CameraShake;
class CuePlayer;

/// A boss's hit points, armour, health bar and death. Hitters lower `health` (LoseHealth) and read
/// `armor`; the death runs on the frame ticks after `health` reaches 0: an explosion, the
/// camera kept shaking for `afterParticlesTimer` seconds, then 20 coins and 50 khinkali and
/// the boss's object deactivated (which is what ends the fight for the wave director).
class BOSSHealth : public Victim {
  public:
    float maxHealth = 1;                       ///< full hit points (above 0: it divides the bar)
    float health = 0;                          ///< maxHealth on each activation; 0 once dead
    float armor = 0;                           ///< taken off every hit that is not from behind
    engine::Ref<engine::AnimController> anim;  ///< own, fetched on activation
    engine::Ref<engine::SceneObject> fill;     ///< the bar's fill; x scale 2 at full health
    const engine::Template* dieParticles = nullptr;  ///< the explosion as the death begins
    float afterParticlesTimer = 0;  ///< seconds of shaking between explosion and loot
    const engine::Template* coinPrefabs = nullptr;      ///< coin pickup, 20 dropped
    const engine::Template* khinkaliPrefabs = nullptr;  ///< khinkali pickup, 50 dropped
    engine::Ref<CameraShake> cameraShake;               ///< found on activation
    engine::Ref<CuePlayer> soundManager;                ///< found on activation

    static void Describe(engine::Describer<BOSSHealth>& d);

    void OnActivate() override;
    void OnStart() override;
    void FrameTick() override;

    void LoseHealth(float amount) override { health -= amount; }
    float Armor() const override { return armor; }
    bool IsAlive() const override { return health > 0; }

  private:
    void DieStep();
    void DropLoot();

    float zero = 0;                   // seconds since the death began
    bool canInstantiate = true;       // the explosion has not been spawned
    bool canInstantiateCoin = false;  // the loot has not been dropped (true from start)
};

/// Pins its object's x scale to 1 every frame tick: the boss's turning mirrors the bar's
/// parent, and the boss's own code turns the bar back.
class BOSSHealthBar : public engine::Component {
  public:
    void FrameTick() override;
};

}  // namespace game
