#pragma once

#include "engine/anim/anim_controller.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/data/describe.hpp"
#include "engine/routine/routine.hpp"

namespace game {

class GangstaWalk;

/// Hit points and death of the self-contained gunman (GangstaWalk). It dies like TestHealth
/// but only of lost hit points and always drops six coins. The hero's weapons lower only
/// TestHealth, so nothing in play hurts an enemy built on this pair.
class GangstaHealth : public engine::Component {
  public:
    float health = 0;                         ///< set to maxHealth before the first frame tick
    float maxHealth = 0;                      ///< starting hit points
    bool isAlive = false;                     ///< true from creation until death
    engine::Ref<GangstaWalk> gangstaWalk;     ///< own movement, fetched at creation
    const engine::Template* coins = nullptr;  ///< coin pickup

    static void Describe(engine::Describer<GangstaHealth>& d);

    void OnCreate() override;
    void OnStart() override;
    void FrameTick() override;

    /// Dies once out of hit points.
    void GangstaDie();
    /// A hit reaction: no walking for 0.2 s.
    void DamageEffect();

  private:
    engine::Routine WaitForMove();
    engine::Routine WaitForDisable();

    engine::Ref<engine::AnimController> anim;
};

}  // namespace game
