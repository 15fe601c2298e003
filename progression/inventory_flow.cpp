#include "progression/inventory_flow.hpp"

#include "player/gun.hpp"
#include "player/weapon_table.hpp"

namespace game::inventory {

void ClearHolding(WeaponManager& m) {
    for (const WeaponEntry& w : kWeaponTable) m.*w.holding = false;
}

namespace {

// The catalogue's name of a weapon, as its held gun carries it; empty without one.
std::string NameOf(const WeaponManager& m, const WeaponEntry& w) {
    const engine::SceneObject* held = (m.*w.held).Get();
    const Gun* gun = held ? held->GetComponent<Gun>() : nullptr;
    return gun ? gun->weapon.name : std::string();
}

}  // namespace

void HoldByName(WeaponManager& m, Kind kind, const std::string& name) {
    const bool heavy = kind == Kind::Heavy;
    for (const WeaponEntry& w : kWeaponTable) {
        if (w.heavy != heavy || name.empty() || NameOf(m, w) != name) continue;
        m.*w.holding = true;
        m.RememberHeld();
        return;
    }
}

}  // namespace game::inventory
