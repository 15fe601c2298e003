#include "progression/inventory_flow.hpp"

#include "player/weapon_table.hpp"

namespace game::inventory {

void ClearHolding(WeaponManager& m) {
    for (const WeaponEntry& w : kWeaponTable) m.*w.holding = false;
}

void HoldByName(WeaponManager& m, const WeaponNames& names, Kind kind, const std::string& name) {
    const bool heavy = kind == Kind::Heavy;
    for (const WeaponEntry& w : kWeaponTable) {
        if (w.heavy != heavy || names.*w.name != name) continue;
        m.*w.holding = true;
        m.RememberHeld();
        return;
    }
}

}  // namespace game::inventory
