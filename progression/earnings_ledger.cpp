#include "progression/earnings_ledger.hpp"

namespace game {

void EarningsLedger::PayInto(progression::PlayerScoreData& totals, float coin, float khinkali) {
    // The level's counters only grow (pickups, banking, doubling), so the difference is what
    // came in since the last save.
    totals.coin += coin - paidCoin;
    totals.khinkali += khinkali - paidKhinkali;
    paidCoin = coin;
    paidKhinkali = khinkali;
}

}  // namespace game
