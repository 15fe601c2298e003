/*
 * Holds the parts of the shop browsers that do not depend on the row type. Activation looks up the
 * save component, the wallet and the browser's own image; the templates in the header then call
 * the default hooks and small helpers here to show widgets, write texts, read the coins and save.
 * A derived browser that overrides OnActivate must still call this one, or those references stay
 * unset.
 */
#include "progression/shop_browser.hpp"

#include "engine/core/scene.hpp"
#include "progression/language_choice.hpp"
#include "progression/level_line.hpp"
#include "progression/save_load.hpp"
#include "ui/shown_in_language.hpp"

namespace game {
namespace {

// The Georgian question is followed by 11 spaces.
constexpr const char* kGeorgianQuestion = "mogwons Seni saqcieli ?           ";
constexpr float kGeorgianQuestionSize = 35;

}  // namespace

void ShopBrowser::Describe(engine::Describer<ShopBrowser>& d) {
    d.Field("priceTextPanel", &ShopBrowser::priceTextPanel);
    d.Field("areYouSure", &ShopBrowser::areYouSure);
    d.Field("buyPanel", &ShopBrowser::buyPanel);
    d.Field("upgradePanel", &ShopBrowser::upgradePanel);
    d.Field("areYouSureUpgrade", &ShopBrowser::areYouSureUpgrade);
    d.Field("weaponCounter", &ShopBrowser::weaponCounter);
    d.Field("priceText", &ShopBrowser::priceText);
    d.Field("areYouSureText", &ShopBrowser::areYouSureText);
    d.Field("levelText", &ShopBrowser::levelText);
    d.Field("levelPanel", &ShopBrowser::levelPanel);
}

void ShopBrowser::OnActivate() {
    saveLoad = GetScene().FindComponent<SaveLoad>();
    scoreMenu = GetScene().FindComponent<ScoreMenu>();
    image = Object().GetComponent<engine::UiImage>();
}

void ShopBrowser::ShowBuyQuestion(const std::string& name) {
    // AskToBuy calls this only after testing areYouSureText, so the label is not tested again.
    areYouSureText->SetText(EnglishBuyQuestion(name));
}

void ShopBrowser::CoinsShortForPurchase() {
    engine::Log("Reklama");
}

void ShopBrowser::Show(const engine::Ref<engine::SceneObject>& widget, bool shown) {
    ShowInChosenLanguage(widget, shown, GetRuntime());
}

void ShopBrowser::WriteLevel(int level) {
    if (!levelText) return;
    const bool english = StoredLanguage(GetRuntime()) == kEnglish;
    // Font and text are both set from the language read on this call, so a changed choice shows at
    // the next redraw.
    levelText->font = english ? engine::FontFace::English : engine::FontFace::Georgian;
    levelText->SetText(LevelLine(english, level));
}

float ShopBrowser::Coins() const {
    // Without a wallet a row priced 300 is refused in AskToBuy; one priced 0 would get its
    // question, but ConfirmBuy tests scoreMenu itself and refuses.
    return scoreMenu ? scoreMenu->coins : 0;
}

void ShopBrowser::SaveNow() {
    if (saveLoad) saveLoad->SaveDataMenu();
}

std::string EnglishBuyQuestion(const std::string& name) {
    return "Do you want to buy             " + name + "?";
}

void ShowGeorgianBuyQuestion(engine::TextLabel& label, engine::FontFace face) {
    label.font = face;
    label.fontSize = kGeorgianQuestionSize;
    label.SetText(kGeorgianQuestion);
}

}  // namespace game
