#pragma once

#include "engine/core/component.hpp"
#include "engine/data/describe.hpp"
#include "engine/routine/routine.hpp"

namespace game {

/// Removes a floating number (a damage or heal number) `time` seconds after it appears. Its
/// spawner writes the text and colour; any rising or fading is the template's own.
class DamageTextScript : public engine::Component {
  public:
    float time = 1;  ///< seconds of scaled time the number stays

    static void Describe(engine::Describer<DamageTextScript>& d);
    void OnActivate() override;

  private:
    engine::Routine WaitForDamageTextRemove();
};

}  // namespace game
