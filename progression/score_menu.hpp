#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/data/describe.hpp"
#include "engine/ui/text_label.hpp"

namespace game {

/// The menu's wallet: the coins and khinkali gathered over all levels. The save component
/// sets both from the saved totals at each menu load and saves them at each menu save; the
/// shop spends `coins`, a rewarded video adds to it; khinkali are never spent.
class ScoreMenu : public engine::Component {
  public:
    float khinkali = 0;                           ///< khinkali total
    float coins = 0;                              ///< coin total
    engine::Ref<engine::TextLabel> khinkaliText;  ///< shows `khinkali`
    engine::Ref<engine::TextLabel> coinText;      ///< shows `coins`

    static void Describe(engine::Describer<ScoreMenu>& d);
    void FrameTick() override;
};

}  // namespace game
