/*
 * Range-checks the numbers in a decoded menu or gameplay record and returns a line for the first
 * one out of range. Each checking helper returns an empty string for a good value, so the results
 * chain by testing for empty. ClampWalletAmount brings an amount into the range that the wallet
 * checks accept, so a clamped amount passes them.
 */
#include "progression/save/record_bounds.hpp"

#include <cmath>
#include <sstream>

namespace progression::save {
namespace {

std::string Describe(const std::string& field, double value) {
    std::ostringstream line;
    line << field << " is " << value;
    return line.str();
}

// Empty when `value` is finite and within [0, max].
std::string CheckAmount(const std::string& field, float value, float max) {
    // NaN and infinity fail here. Both ends of the range pass, so 0 and max itself are good.
    if (std::isfinite(value) && value >= 0 && value <= max) return {};
    return Describe(field, value) + " (must be 0 to " + std::to_string(static_cast<long>(max)) +
           ")";
}

std::string CheckLevel(const std::string& field, std::int32_t level) {
    if (level >= 0 && level <= kMaxUpgradeLevel) return {};
    return field + " is " + std::to_string(level) + " (must be 0 to " +
           std::to_string(kMaxUpgradeLevel) + ")";
}

std::string Row(const char* list, std::size_t i, const char* field) {
    return std::string(list) + "[" + std::to_string(i) + "]." + field;
}

}  // namespace

std::string ImplausibleValue(const progression::DataToSaveMenu& menu) {
    std::string why;
    // Later checks still run, but only the first message is kept, so the order of the calls below
    // decides which field is named.
    auto check = [&why](std::string found) {
        if (why.empty()) why = std::move(found);
    };
    for (std::size_t i = 0; i < menu.shopGunsData.size(); ++i) {
        const auto& row = menu.shopGunsData[i];
        // A row without a holder has no level to check, but its prices are still checked.
        if (row.weaponUpgradeHolder) {
            check(CheckLevel(Row("shopGunsData", i, "level"), row.weaponUpgradeHolder->level));
        }
        check(CheckAmount(Row("shopGunsData", i, "price"), row.price, kMaxPrice));
        check(CheckAmount(Row("shopGunsData", i, "upgradePrice"), row.upgradePrice, kMaxPrice));
    }
    for (std::size_t i = 0; i < menu.heavyShopGunsData.size(); ++i) {
        const auto& row = menu.heavyShopGunsData[i];
        if (row.HeavyweaponUpgradeHolder) {
            check(CheckLevel(Row("heavyShopGunsData", i, "level"),
                             row.HeavyweaponUpgradeHolder->level));
        }
        check(CheckAmount(Row("heavyShopGunsData", i, "price"), row.price, kMaxPrice));
    }
    check(CheckAmount("scoreMenuData.khinkali", menu.scoreMenuData.khinkali, kMaxWalletAmount));
    check(CheckAmount("scoreMenuData.coin", menu.scoreMenuData.coin, kMaxWalletAmount));
    return why;
}

std::string ImplausibleValue(const progression::DataToSaveGameplay& gameplay) {
    const auto& totals = gameplay.playerScoreData;
    std::string why = CheckAmount("playerScoreData.khinkali", totals.khinkali, kMaxWalletAmount);
    return why.empty() ? CheckAmount("playerScoreData.coin", totals.coin, kMaxWalletAmount) : why;
}

float ClampWalletAmount(float amount) {
    // Comparing NaN with 0 gives false either way, so this negated test catches it where amount <=
    // 0 would let it through.
    if (!(amount > 0)) return 0;  // NaN too
    return amount < kMaxWalletAmount ? amount : kMaxWalletAmount;
}

}  // namespace progression::save
