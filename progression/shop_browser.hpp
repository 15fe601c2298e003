#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "engine/ui/number_format.hpp"
#include "engine/ui/text_label.hpp"
#include "engine/ui/ui_image.hpp"
#include "progression/level_line.hpp"
#include "progression/score_menu.hpp"
#include "progression/weapon_rows.hpp"

namespace game {

class SaveLoad;

/// What the four shop browsers share (ShopPanel1, ShopPanel2, HeavyWeaponShopRules,
/// WeaponShopRules): the widgets they draw the selected row on, the wallet, and the steps of
/// browsing, buying and upgrading. Each browser adds its row list (or two) and names its own
/// operations; where the browsers differ (the buy question, what coins too few for a purchase
/// show, whether a purchase is saved at once) it overrides the hooks below. Sits on the
/// interface image that shows the selected weapon.
class ShopBrowser : public engine::Component {
  public:
    engine::Ref<engine::UiImage> image;                  ///< own image, taken on activation
    engine::Ref<engine::SceneObject> priceTextPanel;     ///< the price area
    engine::Ref<engine::SceneObject> areYouSure;         ///< buy confirmation
    engine::Ref<engine::SceneObject> buyPanel;           ///< buy button area
    engine::Ref<engine::SceneObject> upgradePanel;       ///< upgrade button area
    engine::Ref<engine::SceneObject> areYouSureUpgrade;  ///< upgrade confirmation
    int weaponCounter = 0;                               ///< selected row
    engine::Ref<engine::TextLabel> priceText;            ///< price or upgrade price
    engine::Ref<engine::TextLabel> areYouSureText;       ///< the buy question
    engine::Ref<SaveLoad> saveLoad;                      ///< found on activation
    engine::Ref<engine::TextLabel> levelText;            ///< "LEVEL : n"
    engine::Ref<engine::SceneObject> levelPanel;         ///< level badge (with an Image)
    engine::Ref<ScoreMenu> scoreMenu;                    ///< the wallet, found on activation

    /// The fields every browser takes from data; each browser includes them first.
    static void Describe(engine::Describer<ShopBrowser>& d);

    void OnActivate() override;

    /// What each upgrade adds to the next upgrade's price, coins.
    static constexpr float kUpgradePriceStep = 300;
    /// Rows above this level show no upgrade controls (all browsers but the heavy shop panel).
    static constexpr int kUpgradeCap = 3;

  protected:
    /// Shows the buy question for a weapon the wallet can pay for (`areYouSureText` is set).
    /// By default the English question, leaving the label's font and size as they are.
    virtual void ShowBuyQuestion(const std::string& name);
    /// The wallet is short of a purchase's price: by default only logged.
    virtual void CoinsShortForPurchase();
    /// Whether a purchase writes the save files at once (all browsers but the light shop
    /// panel, whose purchases are saved when the shop closes).
    virtual bool SavesPurchaseAtOnce() const { return true; }

    /// Redraws the widgets from `row`: a bought row shows its level and, up to `cap`, the
    /// upgrade controls and price; a row not yet bought shows a black silhouette, its price and
    /// the buy controls.
    template <class Row>
    void Redraw(const Row& row, int cap);
    /// Moves the selection by `step` without wrapping and shows the selected row's picture
    /// (also when the index stayed).
    template <class Row>
    void Browse(std::vector<Row>& rows, int& counter, int step);
    /// The buy button: asks when the coins reach the row's price.
    template <class Row>
    void AskToBuy(const Row* row);
    /// The yes of the buy confirmation: buys the row if it is still not bought and the coins
    /// still reach its price (the selection or the wallet may have changed since the question).
    template <class Row>
    void ConfirmBuy(Row* row);
    /// The upgrade button: asks when the coins reach the row's upgrade price.
    template <class Row>
    void AskUpgrade(const Row* row);
    /// The yes of the upgrade confirmation: one level up, paid at the old price, the next
    /// price 300 higher, if the coins still reach it.
    template <class Row>
    void ConfirmUpgrade(Row* row);
    void CloseBuyQuestion() { SetShown(areYouSure, false); }
    void CloseUpgradeQuestion() { SetShown(areYouSureUpgrade, false); }
    /// Tints the level badge by the level of `row`, if there is one.
    template <class Row>
    void TintBadge(const Row* row) {
        if (row) TintLevelBadge(levelPanel, LevelOf(*row));
    }

    /// Shows or hides one of the widgets; one that comes into view shows its texts in the
    /// chosen language (it may have been hidden before the language manager started).
    void Show(const engine::Ref<engine::SceneObject>& widget, bool shown);

  private:
    /// "LEVEL : n" (only "LEVEL :" for `kNoWeaponLevel`) in the chosen language.
    void WriteLevel(int level);
    float Coins() const;
    /// Writes the menu's save files now.
    void SaveNow();
};

/// The English buy question: the words, 13 spaces, the weapon name and "?".
std::string EnglishBuyQuestion(const std::string& name);
/// The Georgian buy question in the Latin-letter form the Georgian face shows, in `face` at
/// its own size (35); it does not name the weapon.
void ShowGeorgianBuyQuestion(engine::TextLabel& label, engine::FontFace face);

template <class Row>
void ShopBrowser::Redraw(const Row& row, int cap) {
    const int level = LevelOf(row);
    if (row.isUnlocked) {
        Show(levelPanel, true);
        if (image) image->color = kWhite;
        Show(buyPanel, false);
        if (level > cap) {
            Show(upgradePanel, false);
            Show(priceTextPanel, false);
        } else {
            Show(upgradePanel, true);  // the price panel keeps its state
        }
        if (priceText) priceText->SetText(engine::FormatGeneral(row.upgradePrice));
        WriteLevel(level);
        TintLevelBadge(levelPanel, level);
    } else {
        Show(priceTextPanel, true);
        if (image) image->color = kBlack;
        Show(buyPanel, true);
        Show(upgradePanel, false);
        if (priceText) priceText->SetText(engine::FormatGeneral(row.price));
        WriteLevel(kNoWeaponLevel);
        Show(levelPanel, false);
    }
}

template <class Row>
void ShopBrowser::Browse(std::vector<Row>& rows, int& counter, int step) {
    BrowseIndex(counter, static_cast<int>(rows.size()), step);
    const Row* row = SelectedRow(rows, counter);
    if (row && image) image->sprite = row->sprite;
}

template <class Row>
void ShopBrowser::AskToBuy(const Row* row) {
    if (!row) return;
    if (Coins() < row->price) {
        CoinsShortForPurchase();
        return;
    }
    Show(areYouSure, true);
    if (areYouSureText) ShowBuyQuestion(row->name);
}

template <class Row>
void ShopBrowser::ConfirmBuy(Row* row) {
    if (!row || !scoreMenu || row->isUnlocked || scoreMenu->coins < row->price) {
        CloseBuyQuestion();
        CoinsShortForPurchase();
        return;
    }
    row->isUnlocked = true;
    engine::Log("ItemBought");
    scoreMenu->coins -= row->price;
    if (SavesPurchaseAtOnce()) SaveNow();
    CloseBuyQuestion();
}

template <class Row>
void ShopBrowser::AskUpgrade(const Row* row) {
    if (!row) return;
    if (Coins() >= row->upgradePrice) {
        Show(areYouSureUpgrade, true);
    } else {
        engine::Log("Reklama");
    }
}

template <class Row>
void ShopBrowser::ConfirmUpgrade(Row* row) {
    CloseUpgradeQuestion();
    if (!row || !scoreMenu || scoreMenu->coins < row->upgradePrice) {
        engine::Log("Reklama");
        return;
    }
    RaiseLevel(*row);
    scoreMenu->coins -= row->upgradePrice;
    row->upgradePrice += kUpgradePriceStep;
}

}  // namespace game
