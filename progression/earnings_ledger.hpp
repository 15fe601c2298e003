#pragma once

#include "progression/save/saved_records.hpp"

namespace game {

/// What a level visit has already paid into the saved totals. Each gameplay save adds only
/// what the level earned since the previous save of the same visit, so a revive followed by
/// the main-menu button pays the level's coins and khinkali once, not twice.
class EarningsLedger {
  public:
    /// Adds to `totals` the part of the level's earnings (`coin`, `khinkali`, what the level
    /// counts now) that has not been added in this visit yet, and remembers it as added.
    void PayInto(progression::PlayerScoreData& totals, float coin, float khinkali);
    /// Whether the level's earnings (`coin`, `khinkali`) hold something not yet paid.
    bool Owes(float coin, float khinkali) const {
        return coin != paidCoin || khinkali != paidKhinkali;
    }

    float paidCoin = 0;      ///< level coins already in the saved totals
    float paidKhinkali = 0;  ///< banked khinkali already in the saved totals
};

}  // namespace game
