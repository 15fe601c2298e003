#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/describe.hpp"
#include "player/weapon_id.hpp"

namespace game {

/// Which of the shop's two lists a weapon is in.
enum class WeaponKind { Light, Heavy };

/// One weapon as the shop and the inventory start with it (before the saves say otherwise).
/// A component that names a weapon of the catalogue (a Gun's `"weapon": "Shotgun"`) holds
/// its entry, filled from the file when the scene loads.
struct CatalogueWeapon {
    WeaponId id = WeaponId::AK;  ///< which of the hero's weapons it is
    std::string name;            ///< shown in the shop, the inventory and the buy question
    WeaponKind kind = WeaponKind::Light;
    float price = 0;          ///< purchase price, coins
    float upgradePrice = 0;   ///< price of the first upgrade, coins
    std::string sprite;       ///< picture: while browsing, in the hand, on the ground
    bool isUnlocked = false;  ///< bought from the start
    int level = 0;            ///< starting upgrade level, 0 to 4
};

/// The game's weapons, written once in assets/weapons.json:
///
///     {"weapons": [{"id": "AK", "name": "AK-47", "kind": "light", "price": 1500,
///                   "upgradePrice": 400, "sprite": "weapon_ak47", "isUnlocked": false,
///                   "level": 0}, ...]}
///
/// It lists each weapon of the hero's weapon table once, by the table's id, in the table's
/// order. Every light row list of a scene is its light weapons in file order, and every heavy
/// row list its heavy weapons; the save files match rows by that position.
struct WeaponCatalogue {
    std::vector<CatalogueWeapon> weapons;  ///< in file order, light and heavy mixed

    /// Reads `file`; throws engine::LoadError naming the file, the weapon and the field when
    /// it is missing or malformed, names a weapon the table does not know, leaves one out or
    /// lists them in another order.
    static WeaponCatalogue Load(const std::filesystem::path& file);
    /// weapons.json in an assets folder.
    static WeaponCatalogue FromAssets(const std::filesystem::path& assetsDir);

    /// The entry of `id` (every id has one once loaded).
    const CatalogueWeapon& Of(WeaponId id) const;

    /// The weapons of one kind as row data, in file order, each with its upgrade holder under
    /// the field name that kind's rows use.
    engine::Json Rows(WeaponKind kind) const;
};

}  // namespace game

namespace engine {

/// A field naming a weapon of the catalogue by its id, `"weapon": "Shotgun"`: filled with
/// that weapon's entry of the assets folder's weapons.json when the scene loads.
template <>
struct FieldCodec<game::CatalogueWeapon> {
    static FieldSetter<game::CatalogueWeapon> Compile(const Json& j, CompileScope& scope);
};

}  // namespace engine
