#include "ui/gameplay_buttons_manager.hpp"

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"

namespace game {
namespace {

void SetShown(const engine::Ref<engine::SceneObject>& panel, bool shown) {
    if (panel) panel->SetActive(shown);
}

}  // namespace

void GameplayButtonsManager::Describe(engine::Describer<GameplayButtonsManager>& d) {
    d.Field("PauseMenu", &GameplayButtonsManager::PauseMenu);
    d.Field("inventory", &GameplayButtonsManager::inventory);
    d.Field("DiePanel", &GameplayButtonsManager::DiePanel);
    d.Field("AdPanel", &GameplayButtonsManager::AdPanel);
    d.Operation("ResumeGame", &GameplayButtonsManager::ResumeGame);
    d.Operation("PauseGame", &GameplayButtonsManager::PauseGame);
    d.Operation("MainMenu", &GameplayButtonsManager::MainMenu);
    d.Operation("RestartGame", &GameplayButtonsManager::RestartGame);
    d.Operation("CloseInventory", &GameplayButtonsManager::CloseInventory);
    d.Operation("ReviveButton", &GameplayButtonsManager::ReviveButton);
    d.Operation("AdPanelClose", &GameplayButtonsManager::AdPanelClose);
    d.Operation("ReviveButtonTest", &GameplayButtonsManager::ReviveButtonTest);
    d.Operation("CloseAnyPanel", &GameplayButtonsManager::CloseAnyPanel);
}

void GameplayButtonsManager::OnActivate() {
    waveManager = GetScene().FindComponent<EnemySpawnerScript>();
}

void GameplayButtonsManager::ResumeGame() {
    GetRuntime().GetTime().SetTimeScale(1);
    SetShown(PauseMenu, false);
}

void GameplayButtonsManager::PauseGame() {
    GetRuntime().GetTime().SetTimeScale(0);
    SetShown(PauseMenu, true);
}

// TODO(menu): the level's earnings are not written to the saves yet; the save component
// comes with the menu and is called first here and in RestartGame.
void GameplayButtonsManager::MainMenu() {
    GetRuntime().GetTime().SetTimeScale(1);
    GetRuntime().RequestSceneLoad("Menu");
}

// The level starts again running: a restart from the pause menu (time scale 0) would
// otherwise load a frozen level with no pause menu to resume it.
void GameplayButtonsManager::RestartGame() {
    if (waveManager) waveManager->waveCounter = 1;
    GetRuntime().GetTime().SetTimeScale(1);
    GetRuntime().RequestReload();
    SetShown(DiePanel, false);
}

void GameplayButtonsManager::CloseInventory() {
    SetShown(inventory, false);
}

void GameplayButtonsManager::ReviveButton() {
    SetShown(AdPanel, true);
}

void GameplayButtonsManager::AdPanelClose() {
    SetShown(AdPanel, false);
}

void GameplayButtonsManager::ReviveButtonTest() {
    SetShown(DiePanel, true);
}

void GameplayButtonsManager::CloseAnyPanel(engine::SceneObject* panel) {
    if (panel) panel->SetActive(false);
    GetRuntime().GetTime().SetTimeScale(1);
}

}  // namespace game
