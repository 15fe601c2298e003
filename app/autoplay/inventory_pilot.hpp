#pragma once

#include <array>

#include "app/autoplay/controls.hpp"
#include "app/autoplay/world_view.hpp"

namespace app {

/// How the bot takes up its best light weapon in the house's inventory, once a level visit:
/// it opens the inventory, browses to the first weapon, reads along the row which weapons
/// are bought (a bought one shows its level, "LEVEL : 2"), goes back to the best of them
/// and selects it, which closes the inventory; unless the hero holds a better one already
/// (the one chosen before, which the level start took up again).
class InventoryPilot {
  public:
    /// The light weapons in the inventory's order (the shop's, the weapon table's): AK-47,
    /// M16A4, Pistol, Shotgun; and their ranks by the damage they deal a second, best first.
    static constexpr int kWeapons = 4;
    static constexpr std::array<int, kWeapons> kBestFirst{1, 0, 3, 2};

    /// The rank of a light weapon by its catalogue id ("M4"), 0 the best; kWeapons for any
    /// other.
    static int RankOf(const std::string& id);

    /// Taps for this frame while the inventory is worked through; false once done (or when
    /// there is nothing to do now).
    bool Decide(const WorldView& view, Controls& out);

    /// Whether the bot still means to look in the inventory in this visit.
    bool Pending() const { return phase_ != Phase::Done; }

  private:
    enum class Phase { Open, ToFirst, Read, ToBest, Select, Done };

    Phase phase_ = Phase::Open;
    int steps_ = 0;  ///< taps made in the current phase
    std::array<bool, kWeapons> bought_{};
    int best_ = -1;
    double lastTapAt_ = -1;
};

}  // namespace app
