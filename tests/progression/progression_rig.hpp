#pragma once

// Menu and level scenes built in code around the real panel templates, on a runtime whose
// data directory is a temporary one, so that a "restart of the program" is a new rig on the
// same directory.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_components.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "player/gun.hpp"
#include "player/player_score.hpp"
#include "player/weapon_catalogue.hpp"
#include "player/weapon_manager.hpp"
#include "player/weapon_table.hpp"
#include "progression/inventory_panel1.hpp"
#include "progression/inventory_panel2.hpp"
#include "progression/save_load.hpp"
#include "progression/score_menu.hpp"
#include "progression/shop_panel1.hpp"
#include "progression/shop_panel2.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/wallet.hpp"

namespace game::testing {

inline engine::RuntimeOptions OptionsWithData(const std::filesystem::path& dataDir,
                                              const std::filesystem::path& assetsDir) {
    engine::RuntimeOptions options;
    options.assetsDir = assetsDir;
    options.dataDir = dataDir;
    return options;
}

/// One run of the program on `dataDir` (and on the game's data, or a changed copy of them).
class ProgressionRig {
  public:
    explicit ProgressionRig(const std::filesystem::path& dataDir,
                            const std::filesystem::path& assetsDir = TW_ASSETS_DIR)
        : runtime((app::RegisterAllComponents(), OptionsWithData(dataDir, assetsDir))) {
        runtime.Provide<engine::AudioDevice>(&audio);
        runtime.Provide<engine::ClipLibrary>(&SharedClips());
        runtime.SetDebugKeys(true);
        runtime.AddFrameHook(&keys);
        engine::log::SetEcho(false);
    }
    ~ProgressionRig() { runtime.RemoveFrameHook(&keys); }
    ProgressionRig(const ProgressionRig&) = delete;
    ProgressionRig& operator=(const ProgressionRig&) = delete;

    /// A panel template placed as a scene file places it (kept when hidden, unlike a
    /// spawned copy).
    engine::SceneObject* Place(const std::string& name) {
        engine::Scene& scene = *runtime.ActiveScene();
        engine::SceneObject* root =
            runtime.GetTemplate(name).Instantiate(scene, nullptr, engine::Vec3{0, 0, 0}, 0);
        scene.FinishBuilding({root});
        return root;
    }

    /// The one component T of the scene now showing (a test failure when it has none).
    template <class T>
    T& Find() {
        T* found = runtime.ActiveScene()->FindComponent<T>();
        EXPECT_NE(found, nullptr);
        return *found;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Frame(1.0f / 60.0f);
    }

    /// The menu: wallet, save component and the shop (hidden, as at every menu start).
    /// `startCoins` and `startKhinkali` are the scene's starting totals (what a fresh game
    /// shows before anything is saved).
    void BuildMenu(float startCoins = 0, float startKhinkali = 0) {
        engine::Scene& scene = runtime.CreateEmptyScene("Menu");
        wallet = MakeWallet(scene);
        saveLoad = scene.CreateObject("Save")->AddComponent<SaveLoad>();
        saveLoad->dataToSaveGamepaly.playerScoreData = {startKhinkali, startCoins};
        shop = Place("ShopPanel");
        light = shop->GetComponentInChildren<ShopPanel1>(true);
        heavy = shop->GetComponentInChildren<ShopPanel2>(true);
        Step();  // the save component's start: the first load
    }

    /// What the menu's shop button does: show the shop, then load.
    void OpenShop() {
        shop->SetActive(true);
        saveLoad->LoadData();
    }
    /// What the shop's close button does: save while shown, then hide.
    void CloseShop() {
        saveLoad->SaveDataMenu();
        shop->SetActive(false);
    }

    /// A level: the hero's weapon manager with its six guns, the house inventory (hidden)
    /// and the save component.
    void BuildLevel(const std::string& name = "Level01") {
        engine::Scene& scene = runtime.CreateEmptyScene(name);
        manager = scene.CreateObject("WeaponManager")->AddComponent<WeaponManager>();
        // As the hero template places them: each gun named by the catalogue.
        const WeaponCatalogue catalogue = WeaponCatalogue::FromAssets(runtime.AssetsDir());
        for (const WeaponEntry& entry : kWeaponTable) {
            engine::SceneObject* weapon = scene.CreateObject(entry.key, &manager->Object());
            weapon->AddComponent<Gun>()->weapon = catalogue.Of(entry.id);
            weapon->SetActive(false);
            manager->*entry.held = weapon;
            (entry.heavy ? manager->HeavyWeapons : manager->Weapons).push_back(weapon);
        }
        score = scene.CreateObject("Hero")->AddComponent<PlayerScore>();
        inventory = Place("InventoryPanel");
        inventoryLight = inventory->GetComponentInChildren<InventoryPanel1>(true);
        inventoryHeavy = inventory->GetComponentInChildren<InventoryPanel2>(true);
        saveLoad = scene.CreateObject("Save")->AddComponent<SaveLoad>();
        Step();
    }
    /// What the house's inventory button does: show the inventory, then load.
    void OpenInventory() {
        inventory->SetActive(true);
        saveLoad->LoadData();
    }

    Gun& LightGun(std::size_t i) { return *manager->Weapons[i]->GetComponent<Gun>(); }
    Gun& HeavyGun(std::size_t i) { return *manager->HeavyWeapons[i]->GetComponent<Gun>(); }

    engine::RecordingAudioDevice audio;  // before the runtime: its players go first
    KeyPresser keys;
    engine::Runtime runtime;
    ScoreMenu* wallet = nullptr;
    SaveLoad* saveLoad = nullptr;
    engine::SceneObject* shop = nullptr;
    ShopPanel1* light = nullptr;
    ShopPanel2* heavy = nullptr;
    WeaponManager* manager = nullptr;
    PlayerScore* score = nullptr;
    engine::SceneObject* inventory = nullptr;
    InventoryPanel1* inventoryLight = nullptr;
    InventoryPanel2* inventoryHeavy = nullptr;
};

}  // namespace game::testing
