#pragma once

// The runtime options of a benchmark that runs the game on its shipped assets: every game
// component registered first, so that the runtime can load the game's scenes.

#include "app/game_components.hpp"
#include "engine/core/runtime.hpp"

namespace bench {

inline engine::RuntimeOptions GameOptions() {
    app::RegisterAllComponents();
    engine::RuntimeOptions options;
    options.assetsDir = TW_ASSETS_DIR;
    return options;
}

}  // namespace bench
