#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "level/enemy_spawner_script.hpp"
#include "progression/save_load.hpp"

namespace game {

/// What the buttons of a level's interface call: pause and resume through the global time
/// scale, and showing and hiding the in-game panels.
class GameplayButtonsManager : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> PauseMenu;   ///< shown while paused
    engine::Ref<engine::SceneObject> inventory;   ///< the house inventory
    engine::Ref<engine::SceneObject> DiePanel;    ///< shown when the hero has died
    engine::Ref<engine::SceneObject> AdPanel;     ///< revive by advertisement
    engine::Ref<SaveLoad> saveLoad;               ///< found on activation
    engine::Ref<EnemySpawnerScript> waveManager;  ///< found on activation

    static void Describe(engine::Describer<GameplayButtonsManager>& d);

    void OnActivate() override;

    /// Time scale 1, pause menu hidden.
    void ResumeGame();
    /// Time scale 0, pause menu shown.
    void PauseGame();
    /// Leaves the level for the menu with the time scale back at 1.
    void MainMenu();
    /// Reloads the level from wave 1, running at time scale 1.
    void RestartGame();
    void CloseInventory();
    /// Shows the offer to revive by watching an advertisement.
    void ReviveButton();
    void AdPanelClose();
    void ReviveButtonTest();
    /// Hides `panel` and lets time run again (the tutorial panel stops it).
    void CloseAnyPanel(engine::SceneObject* panel);
};

}  // namespace game
