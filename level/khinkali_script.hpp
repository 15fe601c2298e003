#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/data/describe.hpp"

namespace game {

class PlayerScore;
class CuePlayer;

/// A khinkali lying in the level until the hero touches it: +1 carried khinkali.
class KhinkaliScript : public engine::Component {
  public:
    const engine::Template* particles = nullptr;  ///< effect where it is collected

    static void Describe(engine::Describer<KhinkaliScript>& d);
    void OnActivate() override;
    void OnTriggerBegin(engine::Collider2D& other) override;

  private:
    engine::Ref<CuePlayer> soundManager;
    engine::Ref<PlayerScore> playerScore;
};

}  // namespace game
