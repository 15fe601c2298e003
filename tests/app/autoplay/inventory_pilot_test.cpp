// The inventory pilot against a stand-in of the house's inventory panel: browsing moves the
// shown row without wrapping, a bought row reads "LEVEL : 1", Select on a bought row
// equips it and closes the panel. Which weapon the bot ends up holding, for a table of
// bought rows and weapons in hand.
#include "app/autoplay/inventory_pilot.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "player/weapon_table.hpp"

namespace app {
namespace {

constexpr const char* kBox = "Canvas/InventoryPanel/Box/Light/";

class InventoryStandIn {
  public:
    std::array<bool, InventoryPilot::kWeapons> bought{};
    int shown = 2;  // the panel opens where it was left
    bool open = false;
    std::string held;

    WorldView View(double time) const {
        WorldView v;
        v.time = time;
        v.hasHero = true;
        v.heldWeapon = held;
        if (!open) {
            v.buttons = {"Canvas/InventoryButton"};
            return v;
        }
        v.panels = {"InventoryPanel"};
        for (const char* b : {"Left", "Right", "SelectButton"})
            v.buttons.insert(kBox + std::string(b));
        v.buttons.insert("Canvas/InventoryPanel/Box/CloseButton");
        v.labels[kBox + std::string("LevelText")] =
            bought[static_cast<std::size_t>(shown)] ? "LEVEL : 1" : "LEVEL :";
        return v;
    }
    void Tap(const std::string& path) {
        if (path == "Canvas/InventoryButton") open = true;
        if (path == kBox + std::string("Left") && shown > 0) --shown;
        if (path == kBox + std::string("Right") && shown < InventoryPilot::kWeapons - 1) ++shown;
        if (path == "Canvas/InventoryPanel/Box/CloseButton") open = false;
        if (path == kBox + std::string("SelectButton") && bought[static_cast<std::size_t>(shown)]) {
            held = game::kWeaponTable[shown].key;
            open = false;
        }
    }
};

struct InventoryCase {
    const char* name;
    std::array<bool, InventoryPilot::kWeapons> bought;  // AK, M4, Pistol, Shotgun (catalogue ids)
    const char* held;
    const char* expected;
};

class InventoryPilotChooses : public ::testing::TestWithParam<InventoryCase> {};

TEST_P(InventoryPilotChooses, TheBestBoughtWeapon) {
    const InventoryCase& c = GetParam();
    InventoryStandIn panel;
    panel.bought = c.bought;
    panel.held = c.held;
    InventoryPilot pilot;
    double time = 0;
    for (int frame = 0; frame < 600 && pilot.Pending(); ++frame) {
        time += 1.0 / 60;
        Controls out;
        pilot.Decide(panel.View(time), out);
        for (const std::string& tap : out.taps) panel.Tap(tap);
    }
    EXPECT_FALSE(pilot.Pending());
    EXPECT_EQ(panel.held, c.expected);
    EXPECT_FALSE(panel.open);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InventoryPilotChooses,
    ::testing::Values(
        InventoryCase{"TheAkOverThePistol", {true, false, true, false}, "Pistol", "AK"},
        InventoryCase{"TheM16OverAll", {true, true, true, true}, "Pistol", "M4"},
        InventoryCase{"TheShotgunOverThePistol", {false, false, true, true}, "Pistol", "Shotgun"},
        InventoryCase{"KeepsABetterWeaponInHand", {false, false, true, false}, "AK", "AK"},
        InventoryCase{"KeepsTheBestWithoutLooking", {true, true, true, true}, "M4", "M4"}),
    [](const ::testing::TestParamInfo<InventoryCase>& info) {
        return std::string(info.param.name);
    });

}  // namespace
}  // namespace app
