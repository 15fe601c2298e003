#include "progression/save_load.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input_state.hpp"
#include "player/gun.hpp"
#include "player/weapon_manager.hpp"
#include "progression/heavy_weapon_inventory_rules.hpp"
#include "progression/heavy_weapon_shop_rules.hpp"
#include "progression/inventory_panel1.hpp"
#include "progression/inventory_panel2.hpp"
#include "progression/language_choice.hpp"
#include "progression/level_earnings.hpp"
#include "progression/save/record_bounds.hpp"
#include "progression/save/record_codec.hpp"
#include "progression/save/save_pair.hpp"
#include "progression/save_writer.hpp"
#include "progression/score_menu.hpp"
#include "progression/shop_panel1.hpp"
#include "progression/shop_panel2.hpp"
#include "progression/weapon_inventory_rules.hpp"
#include "progression/weapon_shop_rules.hpp"
#include "ui/shown_in_language.hpp"

namespace game {
namespace {

using progression::save::Restore;

// What the reads of this run found, for the menu's notices: kept from the read that found a
// file it could not read until a save is on disk again.
Restore pendingRestore = Restore::None;

/// The shortest of the lengths: rows are matched by position, and a list shorter than the
/// others (a file from a build with fewer weapons) leaves the rows past its end alone.
template <class... Lists>
std::size_t Common(const Lists&... lists) {
    // With 6 shop rows and 4 saved rows this gives 4, so rows 4 and 5 keep their own values. The
    // sizes must all be of one type for the initializer list to compile.
    return std::min({lists.size()...});
}

// A saved row without a holder leaves the catalogue row its own, so a load does not swap a usable
// holder for null.
template <class Holder>
std::shared_ptr<Holder> HolderOr(const std::shared_ptr<Holder>& saved,
                                 const std::shared_ptr<Holder>& own) {
    return saved ? saved : own;
}

// Gives null for an empty weapon reference, so callers test the result before they write to the
// gun.
Gun* GunOf(const engine::Ref<engine::SceneObject>& weapon) {
    return weapon ? weapon->GetComponent<Gun>() : nullptr;
}

}  // namespace

void SaveLoad::Describe(engine::Describer<SaveLoad>& d) {
    d.Field("noSaveNotice", &SaveLoad::noSaveNotice);
    d.Field("restoredNotice", &SaveLoad::restoredNotice);
    d.Field("lostNotice", &SaveLoad::lostNotice);
    d.Operation("LoadData", &SaveLoad::LoadData);
    d.Operation("SaveDataMenu", &SaveLoad::SaveDataMenu);
    d.Operation("SaveDataGameplay", &SaveLoad::SaveDataGameplay);
}

std::filesystem::path SaveLoad::MenuFilePath() const {
    const auto& dir = GetRuntime().DataDir();
    // An empty directory is returned as it is. Appending to it would give the relative path
    // "DataMenu.dat", a file in the working directory; callers take an empty path to mean that
    // there is nowhere to save.
    return dir.empty() ? dir : dir / "DataMenu.dat";
}

std::filesystem::path SaveLoad::GameplayFilePath() const {
    const auto& dir = GetRuntime().DataDir();
    return dir.empty() ? dir : dir / "DataGameplay.dat";
}

bool SaveLoad::InMenu() const {
    return GetScene().Name() == "Menu";
}

void SaveLoad::OnStart() {
    // The program has already said why in its one warning line; here the player sees it.
    if (GetRuntime().DataDir().empty()) ShowNotice(noSaveNotice, true);
    LoadData();
    // Only now does the hero know which weapons are his: the stored choice is judged again.
    if (!InMenu() && weaponManager) weaponManager->TakeUpStoredWeapon();
}

void SaveLoad::OnDestroy() {
    ReportFinishedSaves(true);
}

void SaveLoad::FrameTick() {
    // The save asked for in the last frame had this frame's work to run beside; now it is
    // waited for, so that "Saved" (or the warning) falls in the same frame of every run.
    if (savesOnTheirWay_) ReportFinishedSaves(true);
    if (!GetRuntime().DebugKeys()) return;
    const engine::InputState& input = GetRuntime().Input();
    if (input.GetKeyDown(engine::Key::S)) {
        if (InMenu()) {
            SaveDataMenu();
        } else {
            SaveDataGameplay();
        }
    }
    if (input.GetKeyDown(engine::Key::W)) LoadData();
}

// A level's earnings are in the scene only until a save. Only earnings not yet paid are worth
// a write: a level that has earned nothing, or whose files are not even read yet (the program
// closed in the first frame of a scene), leaves the saved wallet alone. The menu writes each
// change its rules keep at once (a purchase, a video's coins) or when the shop closes; a
// purchase still open in the shop is undone with its coins, so nothing is lost there.
void SaveLoad::OnAppGoingAway() {
    if (InMenu()) return;
    auto earned = FindLevelEarnings(GetScene());
    if (earned && paid.Owes(earned->coin, earned->khinkali)) SaveDataGameplay();
}

// Runs at the start of each load and save, so that collecting and returning work on the components
// of the current scene. Not every scene has all of them, so the code that follows tests those it
// uses.
void SaveLoad::FindReferences() {
    const engine::Scene& scene = GetScene();
    scoreMenu = scene.FindComponent<ScoreMenu>();
    weaponInventoryRules = scene.FindComponent<WeaponInventoryRules>();
    weaponManager = scene.FindComponent<WeaponManager>();
    weaponShopRules = scene.FindComponent<WeaponShopRules>();
    heavyWeaponShopRules = scene.FindComponent<HeavyWeaponShopRules>();
    shopPanel1 = scene.FindComponent<ShopPanel1>();
    shopPanel2 = scene.FindComponent<ShopPanel2>();
    inventoryPanel1 = scene.FindComponent<InventoryPanel1>();
    inventoryPanel2 = scene.FindComponent<InventoryPanel2>();
    heavyWeaponInventoryRules = scene.FindComponent<HeavyWeaponInventoryRules>();
}

void SaveLoad::LoadData() {
    FindReferences();
    engine::Log("Loading");
    const auto menuPath = MenuFilePath();
    // Without a data directory there are no files, as in a fresh game: the records keep
    // what they hold.
    if (!menuPath.empty()) {
        ReportFinishedSaves(true);  // read what the last save wrote
        // Each file is read on its own: one that cannot be read never stops the other, and
        // is kept aside under a name that says so (the lines say which and why).
        auto read =
            progression::save::ReadPair(progression::save::SavePaths::In(GetRuntime().DataDir()));
        for (const std::string& problem : read.problems) engine::Warn("Saved progress: " + problem);
        if (read.menu) {
            dataToSaveMenu = std::move(*read.menu);
            menuRead_ = true;
        }
        if (read.gameplay) dataToSaveGamepaly = *read.gameplay;
        if (read.restore == Restore::Lost ||
            (read.restore == Restore::FromBackup && pendingRestore == Restore::None)) {
            pendingRestore = read.restore;
        }
    }
    ShowRestoreNotices();
    ReturnData();
    engine::Log("Loaded");
}

void SaveLoad::SaveDataMenu() {
    FindReferences();
    engine::Log("Saving");
    CollectData();
    dataToSaveMenu =
        progression::DataToSaveMenu{shopGunsData, heavyShopGunsData, dataToSaveMenu.scoreMenuData};
    dataToSaveGamepaly = progression::DataToSaveGameplay{dataToSaveGamepaly.playerScoreData};
    WritePair(true);
}

void SaveLoad::SaveDataGameplay() {
    FindReferences();
    engine::Log("Saving");
    CollectData();
    dataToSaveGamepaly = progression::DataToSaveGameplay{dataToSaveGamepaly.playerScoreData};
    WritePair(false);
}

void SaveLoad::CollectData() {
    if (InMenu()) {
        CollectWeaponDataMenu();
        CollectPlayerScoreDataMenu();
    } else {
        CollectPlayerScoreDataGameplay();
    }
}

void SaveLoad::ReturnData() {
    if (InMenu()) {
        ReturnWeaponsDataMenu();
        ReturnPlayerScoreDataFromGameplay();
    } else {
        // The totals are not handed out here. They stay in the record, and
        // CollectPlayerScoreDataGameplay brings the level's earnings to them.
        ReturnWeaponsDataGameplay();
    }
}

void SaveLoad::CollectWeaponDataMenu() {
    // A save while the shop is hidden (the S key, a rewarded video) keeps the saved rows:
    // empty lists here would lose every purchase.
    if (shopPanel1) {
        shopGunsData.clear();
        shopGunsData.reserve(shopPanel1->weapons.size());
        for (const auto& row : shopPanel1->weapons) {
            progression::ShopGunsData saved;
            // Shares the object instead of copying the level, so a later upgrade of the row shows
            // in the saved row at once. The prices and the unlocked flag are copies and change
            // only with the next collect.
            saved.weaponUpgradeHolder = row.weaponUpgradeHolder;
            saved.name = row.name;
            saved.price = row.price;
            saved.isUnlocked = row.isUnlocked;
            saved.upgradePrice = row.upgradePrice;
            shopGunsData.push_back(std::move(saved));
        }
    } else {
        shopGunsData = dataToSaveMenu.shopGunsData;
    }
    // Decided apart from the light list, since either panel can be present without the other.
    if (shopPanel2) {
        heavyShopGunsData.clear();
        // When the shop rules are there, their list limits the rows too: 3 entries there and 4
        // panel rows save rows 0 to 2.
        std::size_t count = heavyWeaponShopRules ? Common(heavyWeaponShopRules->HeavyWeapons,
                                                          shopPanel2->heavyWeapons)
                                                 : shopPanel2->heavyWeapons.size();
        heavyShopGunsData.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const auto& row = shopPanel2->heavyWeapons[i];
            progression::HeavyShopGunsData saved;
            saved.HeavyweaponUpgradeHolder = row.HeavyweaponUpgradeHolder;
            saved.name = row.name;
            saved.price = row.price;
            saved.isUnlocked = row.isUnlocked;
            heavyShopGunsData.push_back(std::move(saved));
        }
    } else {
        heavyShopGunsData = dataToSaveMenu.heavyShopGunsData;
    }
}

void SaveLoad::CollectPlayerScoreDataMenu() {
    if (!scoreMenu) return;
    // Never more than a save may hold: the next start would refuse the file.
    dataToSaveGamepaly.playerScoreData.coin =
        progression::save::ClampWalletAmount(scoreMenu->coins);
    dataToSaveGamepaly.playerScoreData.khinkali =
        progression::save::ClampWalletAmount(scoreMenu->khinkali);
}

void SaveLoad::CollectPlayerScoreDataGameplay() {
    auto earned = FindLevelEarnings(GetScene());
    if (!earned) return;
    // These are one level's earnings, not totals, so they go to PayInto together with the saved
    // totals and do not overwrite them. The paid member outlives this call and serves every save
    // this object makes.
    paid.PayInto(dataToSaveGamepaly.playerScoreData, earned->coin, earned->khinkali);
}

void SaveLoad::ReturnWeaponsDataMenu() {
    const auto& saved = dataToSaveMenu.shopGunsData;
    const auto& savedHeavy = dataToSaveMenu.heavyShopGunsData;
    // An empty light list is taken as no saved weapons at all: the heavy rows are skipped as well,
    // and the catalogue keeps its starting values.
    if (saved.empty()) return;
    if (shopPanel1) {
        auto& rows = shopPanel1->weapons;
        std::size_t count =
            weaponShopRules ? Common(weaponShopRules->weapons, rows, saved) : Common(rows, saved);
        for (std::size_t i = 0; i < count; ++i) {
            // The row takes over the saved holder object, not just its level, which restores the
            // sharing set up by a collect. A pointer to the row's former holder, kept elsewhere,
            // would no longer see upgrades.
            rows[i].weaponUpgradeHolder =
                HolderOr(saved[i].weaponUpgradeHolder, rows[i].weaponUpgradeHolder);
            // Name and price are not returned, so the catalogue's own values stay in force
            // whatever the file holds.
            rows[i].isUnlocked = saved[i].isUnlocked;
            rows[i].upgradePrice = saved[i].upgradePrice;
        }
    }
    if (shopPanel2) {
        auto& rows = shopPanel2->heavyWeapons;
        std::size_t count = weaponShopRules
                                ? Common(weaponShopRules->heavyWeapons, rows, savedHeavy)
                                : Common(rows, savedHeavy);
        for (std::size_t i = 0; i < count; ++i) {
            rows[i].HeavyweaponUpgradeHolder =
                HolderOr(savedHeavy[i].HeavyweaponUpgradeHolder, rows[i].HeavyweaponUpgradeHolder);
            rows[i].isUnlocked = savedHeavy[i].isUnlocked;
        }
    }
}

void SaveLoad::ReturnPlayerScoreDataFromGameplay() {
    if (!scoreMenu) return;
    scoreMenu->khinkali = dataToSaveGamepaly.playerScoreData.khinkali;
    scoreMenu->coins = dataToSaveGamepaly.playerScoreData.coin;
}

void SaveLoad::ReturnWeaponsDataGameplay() {
    const auto& saved = dataToSaveMenu.shopGunsData;
    const auto& savedHeavy = dataToSaveMenu.heavyShopGunsData;
    if (saved.empty() || !weaponManager) return;
    // A row without a holder counts as level 0.
    auto levelOf = [](const auto& holder) { return holder ? holder->level : 0; };
    const auto& weapons = weaponManager->Weapons;
    for (std::size_t i = 0; i < Common(weapons, saved); ++i) {
        if (Gun* gun = GunOf(weapons[i])) {
            gun->isUnlocked = saved[i].isUnlocked;
            gun->level = levelOf(saved[i].weaponUpgradeHolder);
        }
        // The panel has its own bound, apart from the loop's. With 6 weapons, 4 saved rows and 3
        // panel rows, guns 0 to 3 are set but only panel rows 0 to 2. A weapon without a Gun still
        // has its panel row updated.
        if (inventoryPanel1 && i < inventoryPanel1->weapons.size()) {
            engine::Log("Gave");
            auto& row = inventoryPanel1->weapons[i];
            row.isUnlocked = saved[i].isUnlocked;
            if (!row.weaponUpgradeHolder) {
                row.weaponUpgradeHolder = std::make_shared<progression::WeaponUpgradeHolder>();
            }
            // Copies the number into the row's own holder, unlike the menu load, so the panel row
            // does not become tied to the saved record.
            row.weaponUpgradeHolder->level = levelOf(saved[i].weaponUpgradeHolder);
        }
    }
    // The heavy weapons follow the same steps with the second panel; an empty saved list simply
    // gives no passes.
    const auto& heavy = weaponManager->HeavyWeapons;
    for (std::size_t i = 0; i < Common(heavy, savedHeavy); ++i) {
        if (Gun* gun = GunOf(heavy[i])) {
            gun->isUnlocked = savedHeavy[i].isUnlocked;
            gun->level = levelOf(savedHeavy[i].HeavyweaponUpgradeHolder);
        }
        if (inventoryPanel2 && i < inventoryPanel2->Heavyweapons.size()) {
            auto& row = inventoryPanel2->Heavyweapons[i];
            row.isUnlocked = savedHeavy[i].isUnlocked;
            if (!row.HeavyweaponUpgradeHolder) {
                row.HeavyweaponUpgradeHolder =
                    std::make_shared<progression::HeavyWeaponUpgradeHolder>();
            }
            row.HeavyweaponUpgradeHolder->level = levelOf(savedHeavy[i].HeavyweaponUpgradeHolder);
        }
    }
}

// Encoded here, written and flushed on the writer's thread: a save costs no frame.
void SaveLoad::WritePair(bool withMenu) {
    const auto& dir = GetRuntime().DataDir();
    if (dir.empty()) return;
    progression::save::PairCommit commit;
    if (withMenu || menuRead_) commit.menu = progression::save::EncodeMenu(dataToSaveMenu);
    commit.gameplay = progression::save::EncodeGameplay(dataToSaveGamepaly);
    SaveWriter::Shared().Write(progression::save::SavePaths::In(dir), std::move(commit));
    savesOnTheirWay_ = true;
}

void SaveLoad::ReportFinishedSaves(bool wait) {
    if (wait) SaveWriter::Shared().WaitIdle();
    savesOnTheirWay_ = false;
    for (const SaveOutcome& outcome : SaveWriter::Shared().TakeOutcomes()) {
        if (!outcome.durable) {
            SaveFailed(outcome.error);
            continue;
        }
        engine::Log("Saved");
        pendingRestore = Restore::None;
        ShowRestoreNotices();
    }
}

// A notice may first show after the language manager has sorted the scene's texts (a load
// when the shop opens, a save that failed), or in a scene whose texts it never sorts: each
// shows its text in the chosen language itself.
void SaveLoad::ShowNotice(const engine::Ref<engine::SceneObject>& notice, bool shown) {
    SetShown(notice, shown);
    if (!notice || !shown) return;
    const bool english =
        CurrentLanguage(GetScene().FindComponent<LanguageManager>(), GetRuntime()) == kEnglish;
    SortLanguageTexts(*notice, english);
}

void SaveLoad::ShowRestoreNotices() {
    ShowNotice(restoredNotice, pendingRestore == Restore::FromBackup);
    ShowNotice(lostNotice, pendingRestore == Restore::Lost);
}

void SaveLoad::SaveFailed(const std::string& error) {
    engine::Warn("Progress could not be saved: " + error);
    ShowNotice(noSaveNotice, true);
}

}  // namespace game
