// The catalogue rows as scene data: the shop and inventory components list them in their
// `weapons` / `heavyWeapons` fields, filled from the catalogue file.
#include "progression/catalogue_rows.hpp"

#include "engine/data/load_error.hpp"
#include "player/weapon_catalogue.hpp"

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

namespace engine {
namespace {

constexpr const char* kFromCatalogue = "catalogue";

// The rows are compiled from the catalogue's row data, so every placed copy gets fresh
// upgrade holders of its own, as rows written out in the file would.
template <class Row>
FieldSetter<std::vector<Row>> CompileRows(const Json& j, CompileScope& scope,
                                          game::WeaponKind kind) {
    if (j != kFromCatalogue) {
        throw FieldError("expected \"catalogue\" (the weapons of weapons.json), found " + j.dump());
    }
    if (scope.AssetsDir().empty()) throw FieldError("no assets folder to read weapons.json in");
    Json rows;
    try {
        rows = game::WeaponCatalogue::FromAssets(scope.AssetsDir()).Rows(kind);
    } catch (const LoadError& e) {
        throw FieldError(e.what());
    }
    std::vector<FieldSetter<Row>> items;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        try {
            items.push_back(FieldCodec<Row>::Compile(rows[i], scope));
        } catch (const FieldError& e) {
            throw FieldError("item " + std::to_string(i) + ": " + e.what());
        }
    }
    return [items](std::vector<Row>& field, const InstanceLinks& links) {
        field.clear();
        field.resize(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) items[i](field[i], links);
    };
}

}  // namespace

FieldSetter<std::vector<progression::ShopGuns>>
FieldCodec<std::vector<progression::ShopGuns>>::Compile(const Json& j, CompileScope& scope) {
    return CompileRows<progression::ShopGuns>(j, scope, game::WeaponKind::Light);
}

FieldSetter<std::vector<progression::HeavyShopGuns>>
FieldCodec<std::vector<progression::HeavyShopGuns>>::Compile(const Json& j, CompileScope& scope) {
    return CompileRows<progression::HeavyShopGuns>(j, scope, game::WeaponKind::Heavy);
}

}  // namespace engine
