#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "progression/save_load.hpp"
#include "ui/service_settings.hpp"

namespace game {

/// What the buttons of the menu call: showing and hiding its panels, opening and closing the
/// shop (which loads and saves the player's progress), quitting, and the web links, whose
/// addresses come from assets/services.json (read when the menu is built, so a broken file
/// stops the program at start with its name).
class MenuButtonsManager : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> levelSelection;  ///< the level selection panel
    engine::Ref<engine::SceneObject> areYouSure;      ///< the confirmation panel (not used here)
    engine::Ref<engine::SceneObject> shopPanel;       ///< the weapon shop
    engine::Ref<SaveLoad> saveload;                   ///< found on activation
    engine::Ref<engine::SceneObject> credits;         ///< the credits panel
    engine::Ref<engine::SceneObject> languagePanel;   ///< the language choice
    engine::Ref<engine::SceneObject> exitButton;      ///< hidden where the game cannot quit

    static void Describe(engine::Describer<MenuButtonsManager>& d);

    void PlayButton();
    /// Shows the shop (if hidden) and loads the saved progress into it and the wallet.
    void ShopButton();
    /// Saves the shop's progress and hides it; nothing when it is already hidden.
    void ShopButtonClose();
    /// Ends the program; nothing where it cannot end (a page), whose button is hidden.
    void AppExit();
    void Credits();
    /// Hides `anything` (the close buttons of every panel).
    void CloseAnything(engine::SceneObject* anything);
    void OpenQuellaronGe();
    void OpenQuellaronEn();
    void OpenStickers();
    /// Shows the language panel.
    void ChangeLanguage();

    void OnCreate() override;
    void OnActivate() override;

  private:
    void OpenPage(const std::string& url);
    ServiceSettings services_;
};

}  // namespace game
