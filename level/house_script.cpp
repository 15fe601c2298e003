#include "level/house_script.hpp"

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/ui/number_format.hpp"
#include "progression/level_selection.hpp"
#include "shared/layers.hpp"
#include "shared/panels.hpp"

namespace game {
namespace {

engine::TextLabel* FirstWorldLabel(engine::SceneObject& object) {
    if (auto* label = object.GetComponent<engine::TextLabel>(); label && label->worldSpace) {
        return label;
    }
    for (engine::SceneObject* child : object.Children()) {
        if (engine::TextLabel* label = FirstWorldLabel(*child)) return label;
    }
    return nullptr;
}

}  // namespace

void HouseScript::Describe(engine::Describer<HouseScript>& d) {
    d.Field("inventoryPanelButton", &HouseScript::inventoryPanelButton, engine::Required());
    d.Field("inventoryPanel", &HouseScript::inventoryPanel, engine::Required());
    d.State("khinkaliCounter", &HouseScript::khinkaliCounter);
    d.Operation("InventoryPanelOpen", &HouseScript::InventoryPanelOpen);
    d.Operation("InventoryPanelClose", &HouseScript::InventoryPanelClose);
}

void HouseScript::OnActivate() {
    engine::Scene& scene = GetScene();
    enemySpawnerScript = scene.FindComponent<EnemySpawnerScript>();
    playerScore = scene.FindComponent<PlayerScore>();
    saveLoad = scene.FindComponent<SaveLoad>();
    khinkaliCounterText = FirstWorldLabel(Object());
}

void HouseScript::OnStart() {
    khinkaliCounter = 0;
}

void HouseScript::OnTriggerBegin(engine::Collider2D& other) {
    engine::SceneObject& visitor = other.Object();
    if (OnLayer(visitor, "Player") && visitor.CompareTag("Player")) {
        if (playerScore) khinkaliCounter += playerScore->khinkali;
        if (auto* carried = visitor.GetComponent<PlayerScore>()) carried->khinkali = 0;
        // TODO(house): the score's own count goes once PlayerScore reads the house's.
        if (playerScore) playerScore->khinkaliCounter = khinkaliCounter;
        if (khinkaliCounterText) {
            khinkaliCounterText->SetText(engine::FormatGeneral(khinkaliCounter));
        }
        if (enemySpawnerScript && !enemySpawnerScript->Work) {
            SetShown(enemySpawnerScript->reminderFinishPanel, false);
            // Once per opening: a hero stepping in again while it shows does not count.
            if (!IsShown(enemySpawnerScript->levelCompletePanel)) {
                engine::Log("Level complete");
                // The level selection marks it finished from now on.
                GetRuntime().Settings().SetInt(LevelSelection::FinishedKey(GetScene().Name()), 1);
            }
            SetShown(enemySpawnerScript->levelCompletePanel, true);
        }
    }
    if (visitor.CompareTag("Player") && enemySpawnerScript && enemySpawnerScript->shopAvaible) {
        engine::Log(visitor.Name());
        ShowButton(true);
        engine::Log("Shop");
    }
}

// The button is only ever shown on entry: a hero already inside when the shop opens must
// step out and in again, but one inside when it closes loses the button at once.
void HouseScript::OnTriggerStay(engine::Collider2D& /*other*/) {
    if (enemySpawnerScript && !enemySpawnerScript->shopAvaible) ShowButton(false);
}

void HouseScript::OnTriggerEnd(engine::Collider2D& other) {
    if (!other.Object().CompareTag("Player")) return;
    ShowButton(false);
    engine::Log("Shop");
}

// Shown first, so that the load finds the inventory's browsers and works on the saved rows.
void HouseScript::InventoryPanelOpen() {
    SetShown(inventoryPanel, true);
    if (saveLoad) saveLoad->LoadData();
}

void HouseScript::InventoryPanelClose() {
    SetShown(inventoryPanel, false);
}

void HouseScript::ShowButton(bool shown) {
    inventoryPanelButton->SetActive(shown);
}

}  // namespace game
