// The one list of the component types that scene and template files may name.
#include "app/game_components.hpp"

#include "bosses/boss_health.hpp"
#include "enemies/test_health.hpp"
#include "enemies/test_walk.hpp"
#include "engine/engine_components.hpp"
#include "level/coin_script.hpp"
#include "level/enemy_spawner_script.hpp"
#include "level/khinkali_script.hpp"
#include "level/mushroom_script.hpp"
#include "level/mushroom_spawner.hpp"
#include "level/spawner_script.hpp"
#include "player/gun.hpp"
#include "player/my_joystick_script.hpp"
#include "player/player_health.hpp"
#include "player/player_movement.hpp"
#include "player/player_score.hpp"
#include "player/player_shoot.hpp"
#include "player/player_stats.hpp"
#include "player/weapon_manager.hpp"
#include "projectiles/brul_bullet_script.hpp"
#include "projectiles/brul_explosive_bullet_script.hpp"
#include "projectiles/brul_yellow_bullet_script.hpp"
#include "projectiles/damage_text_script.hpp"
#include "projectiles/my_explosion_script.hpp"
#include "projectiles/projectile_lifetime.hpp"
#include "projectiles/rocket_script.hpp"
#include "ui/ads_manager.hpp"
#include "ui/background_scale.hpp"
#include "ui/camera_shake.hpp"
#include "ui/canvas_script.hpp"
#include "ui/gameplay_buttons_manager.hpp"
#include "ui/paralax_effect.hpp"
#include "ui/particle_disabler.hpp"
#include "ui/rise_and_fade.hpp"
#include "ui/sound_manager_script.hpp"
#include "ui/tester.hpp"

namespace app {

void RegisterAllComponents(engine::ComponentRegistry& registry) {
    engine::RegisterEngineComponents(registry);
    // Game components, one line each.
    registry.Add<game::Gun>("Gun");
    registry.Add<game::WeaponManager>("WeaponManager");
    registry.Add<game::PlayerMovement>("PlayerMovement");
    registry.Add<game::PlayerShoot>("PlayerShoot");
    registry.Add<game::MyJoystickScript>("MyJoystickScript");
    registry.Add<game::ProjectileLifetime>("ProjectileLifetime");
    registry.Add<game::EnemySpawnerScript>("EnemySpawnerScript");
    registry.Add<game::SoundManagerScript>("SoundManagerScript");
    registry.Add<game::GameplayButtonsManager>("GameplayButtonsManager");
    registry.Add<game::TestWalk>("TestWalk");
    registry.Add<game::TestHealth>("TestHealth");
    registry.Add<game::CoinScript>("CoinScript");
    registry.Add<game::RiseAndFade>("RiseAndFade");
    registry.Add<game::ParalaxEffect>("ParalaxEffect");
    registry.Add<game::BackgroundScale>("BackgroundScale");
    registry.Add<game::ParticleDisabler>("ParticleDisabler");
    registry.Add<game::Tester>("Tester");
    registry.Add<game::CanvasScript>("CanvasScript");
    registry.Add<game::PlayerHealth>("PlayerHealth");
    registry.Add<game::PlayerScore>("PlayerScore");
    registry.Add<game::PlayerStats>("PlayerStats");
    registry.Add<game::BOSSHealth>("BOSSHealth");
    registry.Add<game::BOSSHealthBar>("BOSSHealthBar");
    registry.Add<game::AdsManager>("AdsManager");
    registry.Add<game::CameraShake>("CameraShake");
    registry.Add<game::DamageTextScript>("DamageTextScript");
    registry.Add<game::BrulBulletScript>("BrulBulletScript");
    registry.Add<game::BrulYellowBulletScript>("BrulYellowBulletScript");
    registry.Add<game::RocketScript>("RocketScript");
    registry.Add<game::brulExplosiveBulletScript>("brulExplosiveBulletScript");
    registry.Add<game::MyExplosionScript>("MyExplosionScript");
    registry.Add<game::KhinkaliScript>("KhinkaliScript");
    registry.Add<game::MushroomScript>("MushroomScript");
    registry.Add<game::SpawnerScript>("SpawnerScript");
    registry.Add<game::MushroomSpawner>("MushroomSpawner");
}

}  // namespace app
