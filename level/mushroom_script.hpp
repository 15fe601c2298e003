#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/data/describe.hpp"

namespace game {

class PlayerHealth;
class CuePlayer;

/// A healing mushroom that stays until the hero touches it; a bigger mushroom heals more
/// (`heal` per unit of its x scale).
class MushroomScript : public engine::Component {
  public:
    const engine::Template* particle = nullptr;  ///< effect where it is collected
    float heal = 0;                              ///< hit points per unit of x scale

    static void Describe(engine::Describer<MushroomScript>& d);
    void OnActivate() override;
    void OnTriggerBegin(engine::Collider2D& other) override;

  private:
    engine::Ref<CuePlayer> soundManager;
    engine::Ref<PlayerHealth> playerHealth;
};

}  // namespace game
