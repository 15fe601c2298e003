// The one list of the component types that scene and template files may name.
#include "app/game_components.hpp"

#include "bosses/boss1_script.hpp"
#include "bosses/boss1_shoot_script.hpp"
#include "bosses/boss1_state_hooks.hpp"
#include "bosses/boss2_script.hpp"
#include "bosses/boss2_shoot_script.hpp"
#include "bosses/boss2_state_hooks.hpp"
#include "bosses/boss3_script.hpp"
#include "bosses/boss3_shoot_script.hpp"
#include "bosses/boss3_state_hooks.hpp"
#include "bosses/boss4_script.hpp"
#include "bosses/boss4_shoot_script.hpp"
#include "bosses/boss4_state_hooks.hpp"
#include "bosses/boss_health.hpp"
#include "bosses/glove_script.hpp"
#include "bosses/hat_script.hpp"
#include "bosses/lightning_script.hpp"
#include "enemies/bomber_shoot.hpp"
#include "enemies/explosion_script.hpp"
#include "enemies/gangsta_bullet_script.hpp"
#include "enemies/gangsta_health.hpp"
#include "enemies/gangsta_script_shoot.hpp"
#include "enemies/gangsta_walk.hpp"
#include "enemies/grenade_script.hpp"
#include "enemies/laser_gun_script.hpp"
#include "enemies/laser_script.hpp"
#include "enemies/mavne_bullet_script.hpp"
#include "enemies/mavne_script.hpp"
#include "enemies/mavne_shoot.hpp"
#include "enemies/test_health.hpp"
#include "enemies/test_walk.hpp"
#include "enemies/tuntula_script.hpp"
#include "engine/anim/state_hook_registry.hpp"
#include "engine/engine_components.hpp"
#include "level/coin_script.hpp"
#include "level/enemy_spawner_script.hpp"
#include "level/house_pointer.hpp"
#include "level/house_script.hpp"
#include "level/khinkali_script.hpp"
#include "level/mushroom_script.hpp"
#include "level/mushroom_spawner.hpp"
#include "level/spawner_script.hpp"
#include "menus/ads_manager.hpp"
#include "menus/gameplay_buttons_manager.hpp"
#include "menus/menu_buttons_manager.hpp"
#include "menus/next_level_offer.hpp"
#include "menus/revive_offer.hpp"
#include "player/gun.hpp"
#include "player/hero_arm_look.hpp"
#include "player/my_joystick_script.hpp"
#include "player/player_health.hpp"
#include "player/player_movement.hpp"
#include "player/player_score.hpp"
#include "player/player_shoot.hpp"
#include "player/player_stats.hpp"
#include "player/weapon_manager.hpp"
#include "progression/heavy_weapon_inventory_rules.hpp"
#include "progression/heavy_weapon_shop_rules.hpp"
#include "progression/inventory_panel1.hpp"
#include "progression/inventory_panel2.hpp"
#include "progression/level_selection.hpp"
#include "progression/save_load.hpp"
#include "progression/score_menu.hpp"
#include "progression/shop_panel1.hpp"
#include "progression/shop_panel2.hpp"
#include "progression/weapon_inventory_rules.hpp"
#include "progression/weapon_shop_rules.hpp"
#include "projectiles/brul_bullet_script.hpp"
#include "projectiles/brul_explosive_bullet_script.hpp"
#include "projectiles/brul_yellow_bullet_script.hpp"
#include "projectiles/damage_text_script.hpp"
#include "projectiles/my_explosion_script.hpp"
#include "projectiles/rocket_script.hpp"
#include "projectiles/timed_deactivation.hpp"
#include "ui/are_you_sure.hpp"
#include "ui/background_scale.hpp"
#include "ui/camera_shake.hpp"
#include "ui/canvas_script.hpp"
#include "ui/control_layout.hpp"
#include "ui/language_manager.hpp"
#include "ui/paralax_effect.hpp"
#include "ui/particle_disabler.hpp"
#include "ui/rise_and_fade.hpp"
#include "ui/settings_panel_script.hpp"
#include "ui/sound_manager_script.hpp"
#include "ui/tester.hpp"

namespace app {

// Fills the registry with the engine's component types and then the game's, each under the name
// that scene and template files use for it. The quoted string is what a file must spell, and the
// line it stands on is what ties it to the C++ type. Renaming a class leaves the files valid as
// long as its string stays the same, while changing a string breaks each file that uses it. A new
// component needs its header included above and a line here.
void RegisterAllComponents(engine::ComponentRegistry& registry) {
    // The engine's types go into the same registry, so both groups share one set of names, and a
    // new game component must not take a name the engine already uses.
    engine::RegisterEngineComponents(registry);
    // Game components, one line each: by folder in the README's order (lowest first), by name
    // within a folder.

    // ui/: panels, language, sound and presentation
    registry.Add<game::AreYouSure>("AreYouSure");
    registry.Add<game::BackgroundScale>("BackgroundScale");
    registry.Add<game::CameraShake>("CameraShake");
    registry.Add<game::CanvasScript>("CanvasScript");
    registry.Add<game::ControlLayout>("ControlLayout");
    registry.Add<game::LanguageManager>("LanguageManager");
    registry.Add<game::ParalaxEffect>("ParalaxEffect");
    registry.Add<game::ParticleDisabler>("ParticleDisabler");
    registry.Add<game::RiseAndFade>("RiseAndFade");
    registry.Add<game::SettingsPanelScript>("SettingsPanelScript");
    registry.Add<game::SoundManagerScript>("SoundManagerScript");
    registry.Add<game::Tester>("Tester");

    // player/: the hero
    registry.Add<game::Gun>("Gun");
    registry.Add<game::HeroArmLook>("HeroArmLook");
    registry.Add<game::MyJoystickScript>("MyJoystickScript");
    // FightReport finds the hero through this type and reads isAlive for deaths and maxHealth for
    // the fight's record. In a scene without it fights are still recorded, with no deaths and a
    // hero maximum of 0.
    registry.Add<game::PlayerHealth>("PlayerHealth");
    registry.Add<game::PlayerMovement>("PlayerMovement");
    registry.Add<game::PlayerScore>("PlayerScore");
    registry.Add<game::PlayerShoot>("PlayerShoot");
    registry.Add<game::PlayerStats>("PlayerStats");
    registry.Add<game::WeaponManager>("WeaponManager");

    // projectiles/: the hero's shots and what they leave behind
    registry.Add<game::BrulBulletScript>("BrulBulletScript");
    // Class and key both begin with a small letter, unlike their neighbours; the files have to
    // keep that case.
    registry.Add<game::brulExplosiveBulletScript>("brulExplosiveBulletScript");
    registry.Add<game::BrulYellowBulletScript>("BrulYellowBulletScript");
    registry.Add<game::DamageTextScript>("DamageTextScript");
    registry.Add<game::MyExplosionScript>("MyExplosionScript");
    registry.Add<game::RocketScript>("RocketScript");
    registry.Add<game::TimedDeactivation>("TimedDeactivation");

    // enemies/: the enemies of the waves and their shots
    registry.Add<game::BomberShoot>("BomberShoot");
    // A different type from MyExplosionScript, which is registered with the hero's shots. Both
    // names are valid in a file, so mixing them up gives no unknown name, just the wrong
    // component.
    registry.Add<game::ExplosionScript>("ExplosionScript");
    registry.Add<game::GangstaBulletScript>("GangstaBulletScript");
    registry.Add<game::GangstaHealth>("GangstaHealth");
    registry.Add<game::GangstaScriptShoot>("GangstaScriptShoot");
    registry.Add<game::GangstaWalk>("GangstaWalk");
    registry.Add<game::GrenadeScript>("GrenadeScript");
    registry.Add<game::LaserGunScript>("LaserGunScript");
    registry.Add<game::LaserScript>("LaserScript");
    registry.Add<game::MavneBulletScript>("MavneBulletScript");
    registry.Add<game::MavneScript>("MavneScript");
    registry.Add<game::MavneShoot>("MavneShoot");
    // TestHealth and TestWalk, like Tester in the ui group, stand under no build condition, so
    // files can name them wherever this list is built in. Before removing one, search the scene
    // and template files for its string, because the compiler cannot see those uses.
    registry.Add<game::TestHealth>("TestHealth");
    registry.Add<game::TestWalk>("TestWalk");
    registry.Add<game::TuntulaScript>("TuntulaScript");

    // bosses/: the four bosses
    registry.Add<game::BOSS1Script>("BOSS1Script");
    registry.Add<game::BOSS1ShootScript>("BOSS1ShootScript");
    registry.Add<game::BOSS2Script>("BOSS2Script");
    registry.Add<game::BOSS2ShootScript>("BOSS2ShootScript");
    registry.Add<game::BOSS3Script>("BOSS3Script");
    registry.Add<game::BOSS3ShootScript>("BOSS3ShootScript");
    registry.Add<game::BOSS4Script>("BOSS4Script");
    registry.Add<game::BOSS4ShootScript>("BOSS4ShootScript");
    // One health type is registered here, with no boss number in its name, unlike the scripts
    // above. FightReport relies on that and looks up this single type: a fight opens when one is
    // found with health above 0, and ends as won when that health reaches 0.
    registry.Add<game::BOSSHealth>("BOSSHealth");
    registry.Add<game::BOSSHealthBar>("BOSSHealthBar");
    registry.Add<game::GloveScript>("GloveScript");
    registry.Add<game::HatScript>("HatScript");
    registry.Add<game::LightningScript>("LightningScript");

    // and the state hooks that their animation graphs name
    engine::StateHookRegistry& hooks = engine::StateHookRegistry::Global();
    // These go into the global hook registry, not into the one passed in. Calling this function
    // for a second component registry fills that one, but adds the hooks to the same global
    // registry again. An animation graph's hook name can be found there once its Add has run.
    hooks.Add<game::BOSS1CoolDownScriptAnim>("BOSS1CoolDownScriptAnim");
    // Easily confused with BOSS1ShootScript above: that one is a component and this one a state
    // hook, and the two names live in different registries, so neither can stand in for the other.
    hooks.Add<game::BOSS1ShootScriptAnim>("BOSS1ShootScriptAnim");
    hooks.Add<game::BOSS1WalkScriptAnim>("BOSS1WalkScriptAnim");
    hooks.Add<game::BOSS2WalkScriptAnim>("BOSS2WalkScriptAnim");
    hooks.Add<game::BOSS3DetectedScriptAnim>("BOSS3DetectedScriptAnim");
    hooks.Add<game::BOSS3WalkScriptAnim>("BOSS3WalkScriptAnim");
    hooks.Add<game::BOSS4ShootScriptAnim>("BOSS4ShootScriptAnim");
    hooks.Add<game::BOSS4WalkScriptAnim>("BOSS4WalkScriptAnim");
    // Carries no boss number, unlike the eight hooks before it, so search the animation graphs for
    // the string before changing it.
    hooks.Add<game::DetectChargeScriptAnim>("DetectChargeScriptAnim");

    // progression/: the shop, the inventory, the level selection and the saves
    registry.Add<game::HeavyWeaponInventoryRules>("HeavyWeaponInventoryRules");
    registry.Add<game::HeavyWeaponShopRules>("HeavyWeaponShopRules");
    registry.Add<game::InventoryPanel1>("InventoryPanel1");
    registry.Add<game::InventoryPanel2>("InventoryPanel2");
    registry.Add<game::LevelSelection>("LevelSelection");
    registry.Add<game::SaveLoad>("SaveLoad");
    registry.Add<game::ScoreMenu>("ScoreMenu");
    registry.Add<game::ShopPanel1>("ShopPanel1");
    registry.Add<game::ShopPanel2>("ShopPanel2");
    registry.Add<game::WeaponInventoryRules>("WeaponInventoryRules");
    registry.Add<game::WeaponShopRules>("WeaponShopRules");

    // level/: the waves, the pickups and their spawners, the house
    registry.Add<game::CoinScript>("CoinScript");
    // FightReport takes the presence of this type as the sign that a scene is a level, so a scene
    // without it gets no level record. It also reads waveCounter for the wave reached and
    // bossPrefabs to find a boss's template name.
    registry.Add<game::EnemySpawnerScript>("EnemySpawnerScript");
    registry.Add<game::HousePointer>("HousePointer");
    registry.Add<game::HouseScript>("HouseScript");
    registry.Add<game::KhinkaliScript>("KhinkaliScript");
    registry.Add<game::MushroomScript>("MushroomScript");
    registry.Add<game::MushroomSpawner>("MushroomSpawner");
    // EnemySpawnerScript, MushroomSpawner and SpawnerScript are three separate entries; the short
    // name does not cover the other two.
    registry.Add<game::SpawnerScript>("SpawnerScript");

    // menus/: the menu and in-game buttons and the ads
    registry.Add<game::AdsManager>("AdsManager");
    registry.Add<game::GameplayButtonsManager>("GameplayButtonsManager");
    registry.Add<game::MenuButtonsManager>("MenuButtonsManager");
    registry.Add<game::ReviveOffer>("ReviveOffer");
    registry.Add<game::NextLevelOffer>("NextLevelOffer");
}

}  // namespace app
