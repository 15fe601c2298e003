// The catalogue rows as scene data: the shop and inventory components list them in their
// `weapons` / `heavyWeapons` fields.
#include "progression/save/shop_guns.hpp"

namespace progression {

void ShopGuns::Describe(engine::Describer<ShopGuns>& d) {
    d.Field("name", &ShopGuns::name);
    d.Field("weaponUpgradeHolder", &ShopGuns::weaponUpgradeHolder);
    d.Field("price", &ShopGuns::price);
    d.Field("upgradePrice", &ShopGuns::upgradePrice);
    d.Field("sprite", &ShopGuns::sprite);
    d.Field("isUnlocked", &ShopGuns::isUnlocked);
    d.Field("isEquipped", &ShopGuns::isEquipped);
}

void HeavyShopGuns::Describe(engine::Describer<HeavyShopGuns>& d) {
    d.Field("name", &HeavyShopGuns::name);
    d.Field("HeavyweaponUpgradeHolder", &HeavyShopGuns::HeavyweaponUpgradeHolder);
    d.Field("price", &HeavyShopGuns::price);
    d.Field("upgradePrice", &HeavyShopGuns::upgradePrice);
    d.Field("sprite", &HeavyShopGuns::sprite);
    d.Field("isUnlocked", &HeavyShopGuns::isUnlocked);
    d.Field("isEquipped", &HeavyShopGuns::isEquipped);
}

}  // namespace progression
