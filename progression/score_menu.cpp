/*
 * Registers the wallet's fields and rewrites both labels from the totals at every tick, so code
 * that changes a total need not refresh the display itself.
 */
#include "progression/score_menu.hpp"

#include "engine/ui/number_format.hpp"

namespace game {

void ScoreMenu::Describe(engine::Describer<ScoreMenu>& d) {
    d.Field("khinkali", &ScoreMenu::khinkali);
    d.Field("coins", &ScoreMenu::coins);
    d.Field("khinkaliText", &ScoreMenu::khinkaliText, engine::Required());
    d.Field("coinText", &ScoreMenu::coinText, engine::Required());
}

void ScoreMenu::FrameTick() {
    khinkaliText->SetText(engine::FormatGeneral(khinkali));
    coinText->SetText(engine::FormatGeneral(coins));
}

}  // namespace game
