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
/// directory, written together as one save with the previous pair kept as ".bak" files
/// (progression/save/save_pair.hpp), on the save writer's thread (a load first waits for the
/// saves asked for before it). "Saved" is logged once a save is on disk: at the next frame
/// tick, load or scene end, which wait for it. Without a writable data directory nothing is read or
/// written and `noSaveNotice` is shown; when a file could not be read, `restoredNotice` or
/// `lostNotice` tells the player whether its backup gave the progress back.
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
    /// Shown while progress read from a backup (a save file could not be read) is not saved
    /// again yet.
    engine::Ref<engine::SceneObject> restoredNotice;
    /// Shown while a save file that could not be read, with no good backup, is not replaced
    /// by a new save yet.
    engine::Ref<engine::SceneObject> lostNotice;

    static void Describe(engine::Describer<SaveLoad>& d);

    void OnStart() override;
    /// Reports the saves still on their way (the scene ends, so no later tick will).
    void OnDestroy() override;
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
    /// Queues one save of both files; without `withMenu` the menu file keeps what it holds
    /// (or, when a menu record was read, gets that record again).
    void WritePair(bool withMenu);
    /// Logs "Saved" for each save now on disk and takes a failed one to SaveFailed; with
    /// `wait`, first waits for the saves still being written.
    void ReportFinishedSaves(bool wait);
    /// A failed write: one warning line and the on-screen notice.
    void SaveFailed(const std::string& error);
    void ShowRestoreNotices();
    /// Shows or hides `notice`, its text (children tagged English and Georgian) in the
    /// chosen language.
    void ShowNotice(const engine::Ref<engine::SceneObject>& notice, bool shown);

    bool menuRead_ = false;         ///< dataToSaveMenu came from a file
    bool savesOnTheirWay_ = false;  ///< asked for and not reported yet
};

}  // namespace game
