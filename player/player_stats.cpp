/*
 * Finds two labels by object name on activation and fills them on start. A label that was not
 * found is skipped, and later changes of the totals are not written.
 */
#include "player/player_stats.hpp"

#include "engine/core/scene.hpp"
#include "engine/ui/number_format.hpp"

namespace game {
namespace {

engine::TextLabel* LabelOf(engine::Scene& scene, const char* objectName) {
    engine::SceneObject* object = scene.FindByName(objectName);
    return object ? object->GetComponentInChildren<engine::TextLabel>() : nullptr;
}

}  // namespace

void PlayerStats::Describe(engine::Describer<PlayerStats>& d) {
    d.Field("coins", &PlayerStats::coins);
    d.Field("khinkali", &PlayerStats::khinkali);
}

void PlayerStats::OnActivate() {
    textKhinkali = LabelOf(GetScene(), "KhinkaliText");
    textCoin = LabelOf(GetScene(), "CoinText");
}

void PlayerStats::OnStart() {
    // Halves go to the even neighbour: 2.5 shows as 2, 3.5 as 4.
    if (textKhinkali) textKhinkali->SetText(engine::FormatGeneral(engine::RoundHalfEven(khinkali)));
    if (textCoin) textCoin->SetText(engine::FormatGeneral(engine::RoundHalfEven(coins)));
}

}  // namespace game
