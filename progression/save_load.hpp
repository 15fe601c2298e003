#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/app_going_away.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "progression/earnings_ledger.hpp"
#include "progression/save/saved_records.hpp"
#include "progression/weapon_rows.hpp"

namespace game {

class ScoreMenu;
class WeaponManager;
class WeaponShopRules;
class HeavyWeaponShopRules;
class ShopPanel1;
class ShopPanel2;
class InventoryPanel1;
class InventoryPanel2;
class WeaponInventoryRules;
class HeavyWeaponInventoryRules;

/// The save component of every scene. It keeps the last menu and gameplay records it read
/// or wrote and copies between them and its scene: in the menu the shop's weapon rows and
/// the wallet, in a level the hero's weapons, the house inventory and the level's earnings.
/// Light rows, heavy rows and weapon objects are matched by position in their lists.
///
/// Files: "DataMenu.dat" (weapon progress) and "DataGameplay.dat" (the wallet) in the data
/// directory, each written atomically with the previous good file kept as ".bak", on the
/// save writer's thread (a load first waits for the writes asked for before it). Without a
/// writable data directory nothing is read or written and `noSaveNotice` is shown.
///
/// When the program goes away (hidden, closed, sent to the background), a level saves the
/// earnings it has not yet paid, as its buttons do; the earnings ledger keeps a later save of
/// the same visit from paying them again.
class SaveLoad : public engine::Component, public engine::AppGoingAwayHandler {
  public:
    std::vector<progression::ShopGunsData> shopGunsData;  ///< built by the last menu collect
    std::vector<progression::HeavyShopGunsData> heavyShopGunsData;  ///< likewise, heavy rows
    progression::PlayerScoreData playerScoreData;                   ///< not used by the operations
    engine::Ref<ScoreMenu> scoreMenu;
    engine::Ref<HeavyWeaponShopRules> heavyWeaponShopRules;
    engine::Ref<HeavyWeaponInventoryRules> heavyWeaponInventoryRules;
    engine::Ref<WeaponShopRules> weaponShopRules;
    engine::Ref<ShopPanel1> shopPanel1;
    engine::Ref<ShopPanel2> shopPanel2;
    engine::Ref<InventoryPanel1> inventoryPanel1;
    engine::Ref<InventoryPanel2> inventoryPanel2;
    engine::Ref<WeaponManager> weaponManager;
    engine::Ref<WeaponInventoryRules> weaponInventoryRules;
    progression::DataToSaveMenu dataToSaveMenu;          ///< the menu record, last read or written
    progression::DataToSaveGameplay dataToSaveGamepaly;  ///< the gameplay record, likewise
    /// Shown at scene start when progress cannot be written (no data directory), and after
    /// any save that failed.
    engine::Ref<engine::SceneObject> noSaveNotice;

    static void Describe(engine::Describer<SaveLoad>& d);

    void OnStart() override;
    /// The test keys (--debug-keys): S saves, W loads.
    void FrameTick() override;
    /// In a level with earnings not yet paid, SaveDataGameplay; otherwise nothing.
    void OnAppGoingAway() override;

    /// Takes the partner components afresh: each is the first on an active object, or none.
    void FindReferences();
    /// Reads both files and returns their data to the scene.
    void LoadData();
    /// Collects, then writes the menu file and the gameplay file.
    void SaveDataMenu();
    /// Collects, then writes the gameplay file only.
    void SaveDataGameplay();
    void CollectData();
    void ReturnData();

    /// "<data dir>/DataMenu.dat" and "<data dir>/DataGameplay.dat"; empty without a data dir.
    std::filesystem::path MenuFilePath() const;
    std::filesystem::path GameplayFilePath() const;

    /// Level earnings already added to the saved totals in this level visit.
    EarningsLedger paid;

  private:
    bool InMenu() const;
    void CollectWeaponDataMenu();
    void CollectPlayerScoreDataMenu();
    void CollectPlayerScoreDataGameplay();
    void ReturnWeaponsDataMenu();
    void ReturnPlayerScoreDataFromGameplay();
    void ReturnWeaponsDataGameplay();
    void WriteMenuFile();
    void WriteGameplayFile();
    /// A failed write (reported by the writer's thread at the next frame tick): one warning
    /// line and the on-screen notice.
    void SaveFailed(const std::string& error);
};

}  // namespace game
