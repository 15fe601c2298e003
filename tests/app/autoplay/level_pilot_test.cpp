// The level pilot's choices from small hand-made views: where it walks, when it jumps and
// fires, and which panel buttons it taps. Each view holds only what the case is about.
#include "app/autoplay/level_pilot.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace app {
namespace {

constexpr const char* kDie = "Canvas/DiePanel/Box/";
constexpr const char* kComplete = "Canvas/LevelCompletePanel/Box/";

// A level with the house on the left, walls at the ends and the hero standing at the origin.
WorldView Level() {
    WorldView v;
    v.scene = "Level01";
    v.time = 10;
    v.hasHero = true;
    v.hasHouse = true;
    // The house spans x from -16 to -12, so a hero at the origin who heads home moves left (-1).
    v.house = {{-16, 0}, {-12, 4}};
    v.leftWall = -30;
    v.rightWall = 30;
    return v;
}

// A 3-unit platform whose top is at `top`, centred on `x`.
SeenBox Platform(float x, float top, float width = 3) {
    // The corners are lower left and upper right, and the box is 0.75 thick: Platform(6, 3) runs
    // from (4.5, 2.25) to (7.5, 3).
    return {{x - width / 2, top - 0.75f}, {x + width / 2, top}};
}

// One row of the table: `arrange` alters the basic level, and the last three fields are the
// decision expected for it.
struct MoveCase {
    const char* name;
    std::function<void(WorldView&)> arrange;
    int move;  ///< -1, 0 or 1
    bool jump;
    bool fire;
};

class LevelPilotMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(LevelPilotMoves, Decides) {
    const MoveCase& c = GetParam();
    WorldView view = Level();
    c.arrange(view);
    // Each case gets a new pilot and a single decision, so nothing remembered from earlier frames
    // can affect the result.
    LevelPilot pilot;
    Controls out = pilot.Decide(view);
    // Only the sign of the stick is compared: a push of 0.4 counts as 1 just as a full one does.
    int move = out.move > 0 ? 1 : out.move < 0 ? -1 : 0;
    EXPECT_EQ(move, c.move);
    EXPECT_EQ(out.jump, c.jump);
    EXPECT_EQ(out.fire, c.fire);
    // No case here puts a button in the view, so there is nothing a tap could rightly aim at.
    EXPECT_TRUE(out.taps.empty());
}

// The row's name becomes part of the test's name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelPilotMoves,
    ::testing::Values(MoveCase{"WalksTowardAFarEnemy",
                               [](WorldView& v) {
                                   // At 15 units the enemy is too far to fire at, so he closes in
                                   // first.
                                   v.enemies.push_back({{15, 0}});
                               },
                               1, false, false},
                      MoveCase{"HoldsAndFiresAtAnEnemyInRange",
                               [](WorldView& v) {
                                   // Six units is near enough to fire and far enough to stand
                                   // still.
                                   v.enemies.push_back({{6, 0}});
                               },
                               0, false, true},
                      MoveCase{"TurnsRoundToFireAtAnEnemyBehindHim",
                               [](WorldView& v) {
                                   // He faces left with the enemy on his right: the push right
                                   // turns him, and fire is expected in the same frame.
                                   v.heroFacing = -1;
                                   v.enemies.push_back({{6, 0}});
                               },
                               1, false, true},
                      MoveCase{"BacksAwayFromAnEnemyTooClose",
                               [](WorldView& v) {
                                   // Two units is too close, so he retreats left without ceasing
                                   // fire.
                                   v.enemies.push_back({{2, 0}});
                               },
                               -1, false, true},
                      MoveCase{"WithNoRoomBehindPassesToTheOtherSide",
                               [](WorldView& v) {
                                   // The right wall at 30 leaves only 3 units behind him, so he
                                   // goes left, past the enemy at 25.
                                   v.hero = {27, 0};
                                   v.enemies.push_back({{25, 0}});
                               },
                               -1, false, true},
                      MoveCase{"TakesCarriedKhinkaliHomeWhenQuiet",
                               [](WorldView& v) { v.carriedKhinkali = 3; }, -1, false, false},
                      MoveCase{"TakesTenKhinkaliHomeDuringAFight",
                               [](WorldView& v) {
                                   // The same enemy at 6 units would make him hold his ground, but
                                   // ten carried khinkali send him home, firing as he goes.
                                   v.carriedKhinkali = 10;
                                   v.enemies.push_back({{6, 0}});
                               },
                               -1, false, true},
                      MoveCase{"WalksToBesideAPlatformBeforeJumping",
                               [](WorldView& v) {
                                   // The platform's near edge is at 4.5, too far from the origin
                                   // for a jump, so he walks first.
                                   v.platforms.push_back(Platform(6, 3));
                                   v.khinkali.push_back({6, 3.3f});
                               },
                               1, false, false},
                      MoveCase{"JumpsFromBesideAPlatformWithAKhinkaliOnIt",
                               [](WorldView& v) {
                                   v.platforms.push_back(Platform(6, 3));
                                   v.khinkali.push_back({6, 3.3f});
                                   // 4.5 is the platform's left edge, so he stands at x = 3.15,
                                   // 1.35 units clear of it, where walking stops and the jump
                                   // begins.
                                   v.hero = {4.5f - 1.35f, 0};
                               },
                               0, true, false},
                      MoveCase{"ClimbsAStairFromItsFirstStep",
                               [](WorldView& v) {
                                   // Each step 3 up and 3 across from the last: the top is beyond
                                   // one jump.
                                   for (float x : {-23.f, -17.f, -11.f}) {
                                       // The centres -23, -17 and -11 give tops at 3, 6 and 9.
                                       v.platforms.push_back(Platform(x, 3 * (x + 26) / 6 + 1.5f));
                                   }
                                   v.enemies.push_back({{-11, 9.05f}});
                                   // He stands on the ground between the first two steps, 1.5
                                   // units from the edge of each, and only the lowest is within a
                                   // jump.
                                   v.hero = {-20, 0};
                               },
                               0, true, false},
                      MoveCase{"GetsDownToAnEnemyWhomHisShotsMeetThePlatformFor",
                               [](WorldView& v) {
                                   // The platform spans 14.5 to 17.5. From 16.2 the right edge is
                                   // 1.3 away and the left 1.7, so he leaves to the right.
                                   v.platforms.push_back(Platform(16, 5.5f));
                                   v.hero = {16.2f, 5.5f};
                                   v.enemies.push_back({{19, 0}});
                               },
                               1, false, true},  // off the nearer edge
                      MoveCase{"HoldsAPlatformOverAnEnemyItsShotsClear",
                               [](WorldView& v) {
                                   // Here the enemy is 4.8 units off and only 2 lower, and he
                                   // stands 0.3 from the edge, so his shots pass over it and he
                                   // can stay.
                                   v.platforms.push_back(Platform(16, 5.5f));
                                   v.hero = {17.2f, 5.5f};
                                   v.enemies.push_back({{22, 3.5f}});
                               },
                               0, false, true},
                      MoveCase{"JumpsForAMushroomHangingOverhead",
                               [](WorldView& v) {
                                   // Low health makes the mushroom worth taking, and at 0.2 to the
                                   // side it can be reached by jumping on the spot.
                                   v.health = 0.3f;
                                   v.mushrooms.push_back({0.2f, 3});
                               },
                               0, true, false},
                      MoveCase{"StepsOffAnEnemysHead",
                               [](WorldView& v) {
                                   // He is 1.92 above the enemy's feet and 0.6 to the right of its
                                   // centre, so right is the short way off, and the khinkali lies
                                   // there too.
                                   v.hero = {11.6f, 1.92f};
                                   v.enemies.push_back({{11, 0}});
                                   v.khinkali.push_back({11.8f, 0.26f});
                               },
                               1, false, true},
                      MoveCase{"JumpsAGapInTheGroundAhead",
                               [](WorldView& v) {
                                   // The ground breaks off from x = 2 to 4, and he stands 0.8
                                   // before the gap; the far part gives him somewhere to land.
                                   v.ground = {{{-30, -6}, {2, 0}}, {{4, -6}, {30, 0}}};
                                   v.hero = {1.2f, 0};
                                   v.enemies.push_back({{15, 0}});
                               },
                               1, true, false},
                      MoveCase{"StopsAtTheEdgeOfAPit",
                               [](WorldView& v) {
                                   // The same spot without the far ground: there is nothing to
                                   // land on, so he neither walks on nor jumps, enemy or not.
                                   v.ground = {{{-30, -6}, {2, 0}}};
                                   v.hero = {1.2f, 0};
                                   v.enemies.push_back({{15, 0}});
                               },
                               0, false, false},
                      MoveCase{"StepsOffAPlatformAboveTheHouseToBank",
                               [](WorldView& v) {
                                   // This platform is 6 wide and spans -17 to -11. From -14.3 the
                                   // left edge is 2.7 away and the right 3.3, so he steps off to
                                   // the left.
                                   v.platforms.push_back(Platform(-14, 5.75f, 6));
                                   v.hero = {-14.3f, 5.75f};
                                   v.carriedKhinkali = 3;
                               },
                               -1, false, false},
                      MoveCase{"JumpsOverALowShot",
                               [](WorldView& v) {
                                   // The shot is 2 units to his right and 1 above the ground, low
                                   // enough to clear with a jump on the spot.
                                   v.hero = {-9, 0};  // where it waits between waves
                                   v.enemyShots.push_back({-7, 1});
                               },
                               0, true, false},
                      MoveCase{"RunsFromTheHat",
                               [](WorldView& v) {
                                   // The boss and its hat are both on his left, so he runs right
                                   // and keeps firing.
                                   v.enemies.push_back({{-9, 0}, true});
                                   v.hats.push_back({-3, 2});
                               },
                               1, false, true},
                      MoveCase{"FightsTheBossBeforeAFartherEnemy",
                               [](WorldView& v) {
                                   // The boss at 15 draws him right although the plain enemy at -7
                                   // is nearer.
                                   v.enemies.push_back({{-7, 0}});
                                   v.enemies.push_back({{15, 0}, true});
                               },
                               1, false, true},
                      MoveCase{"OnceWonStepsOutOfTheHouseToComeIn",
                               [](WorldView& v) {
                                   // He starts inside the house, and coming in needs him to be
                                   // outside first, so he walks out through its right side.
                                   v.panels.insert("ReminderPanel");
                                   v.hero = {-14, 0};
                               },
                               1, false, false}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST(LevelPilotAim, HeavyWeaponsAimTheStickAtTheEnemy) {
    WorldView view = Level();
    view.heavyWeapon = true;
    // Its body (half a unit above its feet) lies 45 degrees up from the hero's arm.
    view.enemies.push_back({{6, 6.7f}});
    Controls out = LevelPilot{}.Decide(view);
    EXPECT_TRUE(out.fire);
    // The body is at (6, 7.2), so 45 degrees puts the arm 1.2 above his feet; 0.7071 is both the
    // sine and the cosine of that angle.
    EXPECT_NEAR(out.aim.x, 0.7071f, 0.01f);
    EXPECT_NEAR(out.aim.y, 0.7071f, 0.01f);
}

// A pilot stepped through frames of one view that changes as `arrange` says.
struct Frames {
    // The pilot lives across steps, so these tests can check what it remembers: goals given up,
    // time spent stuck, revives used.
    LevelPilot pilot;
    WorldView view = Level();
    // The default half second is long enough for the pilot to tap again; tests of movement pass
    // 1/60 to run at frame rate.
    Controls Step(double seconds = 0.5) {
        view.time += seconds;
        return pilot.Decide(view);
    }
};

// A khinkali on a high ledge that no chain of platforms reaches, over the platform the hero
// stands on, with an enemy below: he leaves it alone and fights, instead of standing under it.
TEST(LevelPilotGoals, GivesUpAPickupOnALedgeOutOfReachAndFights) {
    Frames f;
    // The tops are at 6, 3 and 9.5. From the highest reachable one, the ledge is still 3.5 up and
    // 5 across, from 19.5 to 24.5.
    f.view.platforms = {Platform(18, 6), Platform(24, 3), Platform(26, 9.5f)};
    f.view.hero = {24.98f, 3};
    f.view.khinkali.push_back({25.15f, 9.76f});
    f.view.enemies.push_back({{23.2f, 0}});
    f.Step(1.0 / 60);
    for (int frame = 0; frame < 60; ++frame) {
        // Waiting under the ledge would show as a move of 0, so one such frame in this second ends
        // the test and prints its number.
        ASSERT_NE(f.Step(1.0 / 60).move, 0) << frame;
    }
}

// Hanging on a platform's corner, pushed into it: each slide flicks his speed for a frame but
// he stays put. Within three seconds the stick is pulled the other way.
TEST(LevelPilotGoals, LetsGoOfAPlatformCornerHeHangsOnThoughSlidesFlickHisSpeed) {
    Frames f;
    f.view.platforms = {Platform(-16, 5.5f)};
    // The platform's left edge is at -17.5 and its top at 5.5, so he hangs 0.41 outside the corner
    // and 0.39 below the top; the khinkali to the right keeps him pushing into it.
    f.view.hero = {-17.91f, 5.11f};
    f.view.khinkali.push_back({-11.83f, 0.26f});
    bool letGo = false;
    // 180 frames of 1/60 s are the three seconds allowed, and the loop stops as soon as the stick
    // goes left.
    for (int frame = 0; frame < 180 && !letGo; ++frame) {
        Controls out = f.Step(1.0 / 60);
        letGo = out.move < 0;
        // Each slide shows as speed in the next frame while the position never changes, so judging
        // by speed alone would miss that he is stuck.
        f.view.heroVelocity.x = out.slide ? 12.f : 0.f;
    }
    EXPECT_TRUE(letGo);
}

// The third boss held low under a platform, its bar standing still however the hero fires
// and jumps: after a while he goes round to its other side.
TEST(LevelPilotGoals, GoesRoundABossWhoseBarStandsStill) {
    Frames f;
    f.view.platforms = {Platform(17, 6)};
    f.view.hero = {8.35f, 0};
    // The last value is the boss's bar. Nothing in the loop lowers it or moves anyone, so only the
    // passing time can change the pilot's mind.
    f.view.enemies.push_back({{15.08f, 1.78f}, true, 1.f});
    bool wentRound = false;
    // The limit is 25 seconds of frames. The boss is on his right, so a move to the right is the
    // sign that he has started round it.
    for (int frame = 0; frame < 60 * 25 && !wentRound; ++frame) {
        wentRound = f.Step(1.0 / 60).move > 0;
    }
    EXPECT_TRUE(wentRound);
}

// Returns the tap when there is exactly one, otherwise the count in brackets, such as "(0)" or
// "(2)", so that a failed comparison shows how many there were.
std::string OnlyTap(const Controls& out) {
    return out.taps.size() == 1 ? out.taps.front() : "(" + std::to_string(out.taps.size()) + ")";
}

TEST(LevelPilotPanels, ClosesTheTutorial) {
    Frames f;
    f.view.buttons.insert("Canvas/TutorialPanel/Box/TutorialCloseButton");
    EXPECT_EQ(OnlyTap(f.Step()), "Canvas/TutorialPanel/Box/TutorialCloseButton");
}

// Two revives through the video, then the level again from the start.
TEST(LevelPilotPanels, RevivesTwiceThroughTheVideoThenTriesAgain) {
    Frames f;
    f.view.heroAlive = false;
    f.view.panels.insert("DiePanel");
    f.view.buttons = {std::string(kDie) + "ReviveButton", std::string(kDie) + "TryAgainButton"};
    for (int death = 0; death < LevelPilot::kRevivesPerVisit; ++death) {
        EXPECT_EQ(OnlyTap(f.Step()), std::string(kDie) + "ReviveButton") << death;
        // The offer, then the video: no tap until its countdown has run out.
        f.view.panels.insert("AdPanel");
        f.view.buttons.insert("Canvas/AdPanel/Box/WatchAdButton");
        EXPECT_EQ(OnlyTap(f.Step()), "Canvas/AdPanel/Box/WatchAdButton");
        f.view.panels.erase("AdPanel");
        f.view.buttons.erase("Canvas/AdPanel/Box/WatchAdButton");
        f.view.adCountdown = "ends in 3";
        f.view.buttons.insert("AdOverlay/AdScreen/AdCloseButton");
        EXPECT_TRUE(f.Step().taps.empty());
        f.view.adCountdown = "thank you for watching";
        EXPECT_EQ(OnlyTap(f.Step()), "AdOverlay/AdScreen/AdCloseButton");
        f.view.adCountdown.clear();
        f.view.buttons.erase("AdOverlay/AdScreen/AdCloseButton");
    }
    EXPECT_EQ(OnlyTap(f.Step()), std::string(kDie) + "TryAgainButton");
}

// No video to revive with: a bot sent into the level tries it again; one that plays from the
// menu goes back there to spend its coins, and says so for the next level choice.
TEST(LevelPilotPanels, ClosesTheNoVideoPanelAndTriesAgainOrGoesShopping) {
    const struct {
        bool fromMenu;
        const char* then;
    } cases[] = {{false, "TryAgainButton"}, {true, "DieMainMenuButton"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.then);
        Frames f;
        f.pilot.SetBackToMenuAfterDeath(c.fromMenu);
        f.view.heroAlive = false;
        f.view.buttons = {"Canvas/NoAdPanel/Box/NoAdPanelCloseButton",
                          std::string(kDie) + "ReviveButton", std::string(kDie) + "TryAgainButton",
                          std::string(kDie) + "DieMainMenuButton"};
        EXPECT_EQ(OnlyTap(f.Step()), "Canvas/NoAdPanel/Box/NoAdPanelCloseButton");
        f.view.buttons.erase("Canvas/NoAdPanel/Box/NoAdPanelCloseButton");
        EXPECT_EQ(OnlyTap(f.Step()), std::string(kDie) + c.then);
        EXPECT_EQ(f.pilot.DiedOut(), c.fromMenu);
        EXPECT_FALSE(f.pilot.Finished());
    }
}

TEST(LevelPilotPanels, LeavesTheFinishedLevelForTheMenu) {
    Frames f;
    f.view.buttons.insert(std::string(kComplete) + "CompleteMainMenuButton");
    f.view.buttons.insert(std::string(kComplete) + "PlayAgainButton");
    // Checked before and after the step, to show that it is the tap on the menu button that
    // finishes the pilot's work.
    EXPECT_FALSE(f.pilot.Finished());
    EXPECT_EQ(OnlyTap(f.Step()), std::string(kComplete) + "CompleteMainMenuButton");
    EXPECT_TRUE(f.pilot.Finished());
}

// Taps wait for the panel to answer: a button still shown a frame later is not tapped twice.
TEST(LevelPilotPanels, PausesBetweenTaps) {
    Frames f;
    f.view.buttons.insert("Canvas/PauseMenu/Box/ResumeButton");
    EXPECT_EQ(f.Step().taps.size(), 1u);
    EXPECT_EQ(f.Step(1.0 / 60).taps.size(), 0u);
}

}  // namespace
}  // namespace app
