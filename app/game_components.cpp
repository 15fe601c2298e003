// The one list of the component types that scene and template files may name.
#include "app/game_components.hpp"

#include "engine/data/engine_components.hpp"
#include "player/gun.hpp"
#include "player/weapon_manager.hpp"

namespace app {

void RegisterAllComponents(engine::ComponentRegistry& registry) {
    engine::RegisterEngineComponents(registry);
    // Game components, one line each.
    registry.Add<game::Gun>("Gun");
    registry.Add<game::WeaponManager>("WeaponManager");
}

}  // namespace app
