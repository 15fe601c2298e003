// Gameplay saves pay a level's earnings into the totals once, whatever the number of saves.
#include "progression/earnings_ledger.hpp"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

TEST(EarningsLedger, EachSavePaysOnlyWhatCameInSinceThePreviousOne) {
    progression::PlayerScoreData totals{10, 100};  // khinkali, coins
    EarningsLedger visit;
    visit.PayInto(totals, 40, 3);  // revive
    visit.PayInto(totals, 40, 3);  // then main menu: nothing new
    EXPECT_EQ(totals.coin, 140);
    EXPECT_EQ(totals.khinkali, 13);
    visit.PayInto(totals, 80, 6);  // doubled by a video, then saved again
    EXPECT_EQ(totals.coin, 180);
    EXPECT_EQ(totals.khinkali, 16);

    EarningsLedger nextVisit;  // a restarted level counts from nothing again
    nextVisit.PayInto(totals, 5, 0);
    EXPECT_EQ(totals.coin, 185);
}

}  // namespace
}  // namespace game::testing
