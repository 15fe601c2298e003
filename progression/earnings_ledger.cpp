#include "progression/earnings_ledger.hpp"

#include "progression/save/record_bounds.hpp"

namespace game {

void EarningsLedger::PayInto(progression::PlayerScoreData& totals, float coin, float khinkali) {
    // The level's counters only grow (pickups, banking, doubling), so the difference is what
    // came in since the last save.
    // The totals stop at what a save may hold, where a float still counts every coin.
    totals.coin = progression::save::ClampWalletAmount(totals.coin + (coin - paidCoin));
    totals.khinkali =
        progression::save::ClampWalletAmount(totals.khinkali + (khinkali - paidKhinkali));
    paidCoin = coin;
    paidKhinkali = khinkali;
}

}  // namespace game
