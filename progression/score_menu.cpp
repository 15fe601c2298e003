/*
 * Registers the wallet's totals and labels under their names and rewrites the labels from the
 * totals each tick, so code that changes `coins`, such as a shop purchase, needs no redraw call.
 */
#include "progression/score_menu.hpp"

#include "engine/ui/number_format.hpp"

namespace game {

void ScoreMenu::Describe(engine::Describer<ScoreMenu>& d) {
    d.Field("khinkali", &ScoreMenu::khinkali);
    d.Field("coins", &ScoreMenu::coins);
    d.Field("khinkaliText", &ScoreMenu::khinkaliText);
    d.Field("coinText", &ScoreMenu::coinText);
}

void ScoreMenu::FrameTick() {
    if (khinkaliText) khinkaliText->SetText(engine::FormatGeneral(khinkali));
    if (coinText) coinText->SetText(engine::FormatGeneral(coins));
}

}  // namespace game
