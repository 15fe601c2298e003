/*
 * Carries out the main menu's button presses: opening and closing panels, quitting and opening web
 * pages. Opening the shop loads the save and closing it writes the save, so the shop's state
 * passes through SaveLoad on each visit. Page addresses come from the service settings, read once
 * on creation and kept in services_.
 */
#include "menus/menu_buttons_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/platform/web_pages.hpp"
#include "shared/panels.hpp"

namespace game {

void MenuButtonsManager::Describe(engine::Describer<MenuButtonsManager>& d) {
    d.Field("levelSelection", &MenuButtonsManager::levelSelection);
    d.Field("areYouSure", &MenuButtonsManager::areYouSure);
    d.Field("shopPanel", &MenuButtonsManager::shopPanel);
    d.Field("credits", &MenuButtonsManager::credits);
    d.Field("languagePanel", &MenuButtonsManager::languagePanel);
    d.Field("exitButton", &MenuButtonsManager::exitButton);
    d.Operation("PlayButton", &MenuButtonsManager::PlayButton);
    d.Operation("ShopButton", &MenuButtonsManager::ShopButton);
    d.Operation("ShopButtonClose", &MenuButtonsManager::ShopButtonClose);
    d.Operation("AppExit", &MenuButtonsManager::AppExit);
    d.Operation("Credits", &MenuButtonsManager::Credits);
    d.Operation("CloseAnything", &MenuButtonsManager::CloseAnything);
    d.Operation("OpenQuellaronGe", &MenuButtonsManager::OpenQuellaronGe);
    d.Operation("OpenQuellaronEn", &MenuButtonsManager::OpenQuellaronEn);
    d.Operation("OpenStickers", &MenuButtonsManager::OpenStickers);
    d.Operation("ChangeLanguage", &MenuButtonsManager::ChangeLanguage);
}

void MenuButtonsManager::OnCreate() {
    services_ = ServiceSettings::FromAssets(GetRuntime().AssetsDir());
}

void MenuButtonsManager::OnActivate() {
    saveload = GetScene().FindComponent<SaveLoad>();
    // In a page Exit would leave a dead frame behind: it is not offered there.
    if (!GetRuntime().CanQuit()) SetShown(exitButton, false);
}

void MenuButtonsManager::PlayButton() {
    SetShown(levelSelection, true);
}

// Shown first: the load then finds the shop's browsers on their active objects.
void MenuButtonsManager::ShopButton() {
    if (!IsShown(shopPanel)) SetShown(shopPanel, true);
    // Runs even if the shop is already open, so a second press loads again.
    if (saveload) saveload->LoadData();
}

// Saved while still shown, for the same reason.
void MenuButtonsManager::ShopButtonClose() {
    // A close while the shop is hidden must not save, since its browsers would not be on active
    // objects.
    if (!IsShown(shopPanel)) return;
    if (saveload) saveload->SaveDataMenu();
    SetShown(shopPanel, false);
}

void MenuButtonsManager::AppExit() {
    // Checked again here because the operation can be called without the exit button, which
    // OnActivate merely hides.
    if (GetRuntime().CanQuit()) GetRuntime().RequestQuit();
}

void MenuButtonsManager::Credits() {
    SetShown(credits, true);
}

void MenuButtonsManager::CloseAnything(engine::SceneObject* anything) {
    // Hides without saving; closing the shop this way would skip the save that ShopButtonClose
    // makes.
    SetShown(anything, false);
}

void MenuButtonsManager::OpenQuellaronGe() {
    OpenPage(services_.quellaronGe);
}

void MenuButtonsManager::OpenQuellaronEn() {
    OpenPage(services_.quellaronEn);
}

void MenuButtonsManager::OpenStickers() {
    OpenPage(services_.stickers);
}

void MenuButtonsManager::ChangeLanguage() {
    SetShown(languagePanel, true);
}

void MenuButtonsManager::OpenPage(const std::string& url) {
    // The service can be absent; the address then goes to the log and the press has no other
    // effect.
    if (auto* pages = GetRuntime().Service<engine::WebPages>()) {
        pages->Open(url);
    } else {
        engine::Log("No browser to open " + url);
    }
}

}  // namespace game
