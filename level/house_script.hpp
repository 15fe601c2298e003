#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "engine/ui/text_label.hpp"
#include "level/enemy_spawner_script.hpp"
#include "player/khinkali_bank.hpp"
#include "player/player_score.hpp"
#include "progression/save_load.hpp"

namespace game {

/// The hero's base in a level, on an object with a trigger area. Entering it banks the
/// khinkali the hero carries (only banked ones count as the level's khinkali), offers the
/// inventory between waves and, once the wave director has finished, opens the
/// level-complete panel. The banked khinkali are KhinkaliBank's `khinkaliCounter`.
class HouseScript : public KhinkaliBank {
  public:
    /// The scene's wave director, found on activation.
    engine::Ref<EnemySpawnerScript> enemySpawnerScript;
    /// The interface button that opens the inventory; shown only while the hero is inside
    /// and the director says the shop is available.
    engine::Ref<engine::SceneObject> inventoryPanelButton;
    /// The in-level inventory panel (the same one the director closes when a cooldown ends).
    engine::Ref<engine::SceneObject> inventoryPanel;
    /// The first world-space label on the house or its children, found on activation.
    engine::Ref<engine::TextLabel> khinkaliCounterText;
    /// The scene's save component, found on activation.
    engine::Ref<SaveLoad> saveLoad;

    static void Describe(engine::Describer<HouseScript>& d);

    void OnActivate() override;
    void OnStart() override;
    void OnTriggerBegin(engine::Collider2D& other) override;
    void OnTriggerStay(engine::Collider2D& other) override;
    void OnTriggerEnd(engine::Collider2D& other) override;

    /// Shows the inventory panel, then loads the saved weapons into it.
    void InventoryPanelOpen();
    void InventoryPanelClose();

  private:
    void ShowButton(bool shown);
    engine::Ref<PlayerScore> playerScore;
};

}  // namespace game
