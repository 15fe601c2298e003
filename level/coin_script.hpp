#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/data/describe.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/routine/routine.hpp"
#include "shared/cues.hpp"

namespace game {

/// A coin dropped by a dying enemy: it jumps out of the body with a random impulse, so that
/// the coins of one death burst apart, and vanishes after a while if nobody takes it (also
/// in mid-air). The hero collects it by touch: +1 to his PlayerScore.coin.
class CoinScript : public engine::Component {
  public:
    float disableTime = 0;        ///< seconds an uncollected coin stays
    float coinJumpRandom1 = 0;    ///< lowest upward impulse, kg·units/s
    float coinJumpRandom2 = 0;    ///< highest upward impulse
    float coinSpreadRandom1 = 0;  ///< lowest sideways impulse (negative pushes left)
    float coinSpreadRandom2 = 0;  ///< highest sideways impulse

    static void Describe(engine::Describer<CoinScript>& d);

    void OnActivate() override;
    void OnStart() override;
    void OnTriggerBegin(engine::Collider2D& other) override;

  private:
    engine::Routine WaitForDisable();

    engine::Ref<engine::Body2D> rb;
    float coinJumpRandom = 0;
    float coinSpreadRandom = 0;
    engine::Ref<CuePlayer> soundManager;
};

}  // namespace game
