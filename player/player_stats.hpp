#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/data/describe.hpp"
#include "engine/ui/text_label.hpp"

namespace game {

/// Writes two totals, rounded to whole numbers, into the world labels "KhinkaliText" and
/// "CoinText" once, before its first frame tick.
class PlayerStats : public engine::Component {
  public:
    engine::Ref<engine::TextLabel> textKhinkali;  ///< label of "KhinkaliText"
    engine::Ref<engine::TextLabel> textCoin;      ///< label of "CoinText"
    float coins = 0;
    float khinkali = 0;

    static void Describe(engine::Describer<PlayerStats>& d);
    void OnActivate() override;
    void OnStart() override;
};

}  // namespace game
