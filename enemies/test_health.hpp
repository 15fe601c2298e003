#pragma once

#include "engine/anim/anim_controller.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/data/describe.hpp"
#include "engine/routine/routine.hpp"
#include "shared/victim.hpp"

namespace game {

class TestWalk;

/// Hit points and death of every regular enemy. Hitters lower `health` (LoseHealth) and may
/// call DamageEffect; the death itself happens on this component's next frame tick: the "Die"
/// state, a coin drop at the enemy's feet, colliders off, and the object deactivated 5 s
/// later (which is when the wave director counts the enemy as gone).
class TestHealth : public Victim {
  public:
    float health = 0;      ///< set to maxHealth before the first frame tick
    float maxHealth = 0;   ///< starting hit points
    bool isAlive = false;  ///< true from creation until death
    int coinAmountR1 = 0;  ///< fewest coins dropped (included)
    int coinAmountR2 = 0;  ///< most coins dropped (excluded; equal bounds drop exactly R1)
    const engine::Template* coin = nullptr;  ///< coin pickup
    engine::Ref<TestWalk> testWalk;          ///< own movement

    static void Describe(engine::Describer<TestHealth>& d);

    void OnCreate() override;
    void OnActivate() override;
    void OnStart() override;
    void FrameTick() override;

    /// Dies if out of hit points or fallen out of the level (y at -5 or below).
    void Die();
    /// A hit reaction: no walking for the rest of this frame (the walker's next frame tick
    /// decides again), and after `time` seconds walking is allowed again if grounded.
    void DamageEffect(float time) override;
    void LoseHealth(float amount) override { health -= amount; }
    bool IsAlive() const override { return isAlive; }

    /// Coins this enemy drops, drawn on every activation.
    int CoinAmount() const { return coinAmount; }

  private:
    engine::Routine WaitForMove(float time);
    engine::Routine WaitForDisable();

    int coinAmount = 0;
    engine::Ref<engine::AnimController> anim;
};

}  // namespace game
