#pragma once

// The steps the four shop browsers share, written once over the browser's own fields
// (every browser names its widgets alike: image, priceTextPanel, buyPanel, upgradePanel,
// priceText, levelText, levelPanel, scoreMenu).

#include <string>

#include "engine/core/log.hpp"
#include "engine/ui/number_format.hpp"
#include "engine/ui/text_label.hpp"
#include "engine/ui/ui_image.hpp"
#include "progression/score_menu.hpp"
#include "progression/weapon_rows.hpp"

namespace game::shop {

/// The English buy question: the words, 13 spaces, the weapon name and "?".
inline std::string EnglishQuestion(const std::string& name) {
    return "Do you want to buy             " + name + "?";
}
/// The Georgian buy question in the Latin-letter form the Georgian face shows, then 11
/// spaces; it does not name the weapon.
inline constexpr const char* kGeorgianQuestion = "mogwons Seni saqcieli ?           ";
/// The letter size of the Georgian question, and of the English one in the heavy shop.
inline constexpr float kGeorgianQuestionSize = 35;
inline constexpr float kHeavyEnglishQuestionSize = 40;
/// What each upgrade adds to the next upgrade's price, coins.
inline constexpr float kUpgradePriceStep = 300;
/// Rows above this level show no upgrade controls (all browsers but the heavy shop panel).
inline constexpr int kUpgradeCap = 3;

inline float Coins(const engine::Ref<ScoreMenu>& wallet) {
    return wallet ? wallet->coins : 0;
}

/// Redraws a browser's widgets from `row`: a bought row shows its level and, below the cap,
/// the upgrade controls and price; a row not yet bought shows a black silhouette, its price
/// and the buy controls.
template <class Browser, class Row>
void Redraw(Browser& b, const Row& row, int cap) {
    const int level = LevelOf(row);
    if (row.isUnlocked) {
        SetShown(b.levelPanel, true);
        if (b.image) b.image->color = kWhite;
        SetShown(b.buyPanel, false);
        if (level > cap) {
            SetShown(b.upgradePanel, false);
            SetShown(b.priceTextPanel, false);
        } else {
            SetShown(b.upgradePanel, true);  // the price panel keeps its state
        }
        if (b.priceText) b.priceText->SetText(engine::FormatGeneral(row.upgradePrice));
        if (b.levelText) b.levelText->SetText("LEVEL : " + std::to_string(level));
        TintLevelBadge(b.levelPanel, level);
    } else {
        SetShown(b.priceTextPanel, true);
        if (b.image) b.image->color = kBlack;
        SetShown(b.buyPanel, true);
        SetShown(b.upgradePanel, false);
        if (b.priceText) b.priceText->SetText(engine::FormatGeneral(row.price));
        if (b.levelText) b.levelText->SetText("LEVEL :");
        SetShown(b.levelPanel, false);
    }
}

/// Moves the selection by `step` without wrapping and shows the selected row's picture
/// (also when the index stayed).
template <class Browser, class Row>
void Browse(Browser& b, std::vector<Row>& rows, int& counter, int step) {
    BrowseIndex(counter, static_cast<int>(rows.size()), step);
    const Row* row = SelectedRow(rows, counter);
    if (row && b.image) b.image->sprite = row->sprite;
}

/// Whether the yes button of a buy confirmation may go ahead: the row is still not bought
/// and the coins still reach its price (the selection or the wallet may have changed since
/// the question was asked).
template <class Row>
bool MayBuy(const Row* row, const engine::Ref<ScoreMenu>& wallet) {
    return row && wallet && !row->isUnlocked && wallet->coins >= row->price;
}
/// The same for an upgrade: the coins still reach the row's upgrade price.
template <class Row>
bool MayUpgrade(const Row* row, const engine::Ref<ScoreMenu>& wallet) {
    return row && wallet && wallet->coins >= row->upgradePrice;
}

/// Buys `row`: bought, logged, paid for.
template <class Row>
void Buy(Row& row, ScoreMenu& wallet) {
    row.isUnlocked = true;
    engine::Log("ItemBought");
    wallet.coins -= row.price;
}

/// Upgrades `row`: one level up, paid at the old price, the next price 300 higher.
template <class Row>
void Upgrade(Row& row, ScoreMenu& wallet) {
    RaiseLevel(row);
    wallet.coins -= row.upgradePrice;
    row.upgradePrice += kUpgradePriceStep;
}

/// A browser's upgrade button: asks when the coins reach the selected row's upgrade price,
/// else says the coins are short.
template <class Browser, class Row>
void AskUpgrade(Browser& b, const Row* row) {
    if (!row) return;
    if (Coins(b.scoreMenu) >= row->upgradePrice) {
        SetShown(b.areYouSureUpgrade, true);
    } else {
        engine::Log("Reklama");
    }
}

/// The yes of a browser's upgrade confirmation: closes it and upgrades `row` if the coins
/// still reach its price, else says the coins are short.
template <class Browser, class Row>
void ConfirmUpgrade(Browser& b, Row* row) {
    SetShown(b.areYouSureUpgrade, false);
    if (!MayUpgrade(row, b.scoreMenu)) {
        engine::Log("Reklama");
        return;
    }
    Upgrade(*row, *b.scoreMenu);
}

}  // namespace game::shop
