/*
 * Carries out the button presses of a level by switching panels and the runtime's time scale.
 * PauseGame stops time, and ResumeGame, MainMenu, RestartGame and CloseAnyPanel set it running
 * again. Methods that save do so first, through the SaveLoad found on activation, and go on
 * without saving if the scene has none.
 */
#include "menus/gameplay_buttons_manager.hpp"

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "shared/panels.hpp"

namespace game {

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
    saveLoad = GetScene().FindComponent<SaveLoad>();
}

void GameplayButtonsManager::ResumeGame() {
    GetRuntime().GetTime().SetTimeScale(1);
    SetShown(PauseMenu, false);
}

void GameplayButtonsManager::PauseGame() {
    GetRuntime().GetTime().SetTimeScale(0);
    SetShown(PauseMenu, true);
}

// Leaving, restarting and asking for a revive save the level's earnings first.
void GameplayButtonsManager::MainMenu() {
    if (saveLoad) saveLoad->SaveDataGameplay();
    // The time scale belongs to the runtime, not the scene, so a pause would carry over into the
    // menu.
    GetRuntime().GetTime().SetTimeScale(1);
    GetRuntime().RequestSceneLoad("Menu");
}

// The level starts again running: a restart from the pause menu (time scale 0) would
// otherwise load a frozen level with no pause menu to resume it.
void GameplayButtonsManager::RestartGame() {
    if (saveLoad) saveLoad->SaveDataGameplay();
    // Reset after the save, so the save still runs with the wave that was reached.
    if (waveManager) waveManager->waveCounter = 1;
    GetRuntime().GetTime().SetTimeScale(1);
    GetRuntime().RequestReload();
    // Still touches this scene after the request, so it relies on the reload not taking place
    // inside RequestReload.
    SetShown(DiePanel, false);
}

void GameplayButtonsManager::CloseInventory() {
    SetShown(inventory, false);
}

void GameplayButtonsManager::ReviveButton() {
    if (saveLoad) saveLoad->SaveDataGameplay();
    // Opens the offer only; the revive itself comes from AdsManager when a video pays out with its
    // adPanel shown.
    SetShown(AdPanel, true);
}

void GameplayButtonsManager::AdPanelClose() {
    SetShown(AdPanel, false);
}

void GameplayButtonsManager::ReviveButtonTest() {
    SetShown(DiePanel, true);
}

void GameplayButtonsManager::CloseAnyPanel(engine::SceneObject* panel) {
    SetShown(panel, false);
    // Time restarts whichever panel was passed; CloseInventory and AdPanelClose leave the time
    // scale alone.
    GetRuntime().GetTime().SetTimeScale(1);
}

}  // namespace game
