#pragma once

// A strip of ground (top at y = 0, x from -20 to 20), the hero as a bare object tagged
// "Player" at a walker's height, and walkers spawned from the real template with test values.

#include <string>

#include "enemies/test_health.hpp"
#include "enemies/test_walk.hpp"
#include "engine/core/scene.hpp"
#include "engine/data/json_reader.hpp"
#include "engine/data/template.hpp"
#include "tests/support/game_fixture.hpp"

namespace game::testing {

struct WalkerRig {
    /// A walker's origin is its body's centre: standing on the ground it is this high.
    static constexpr float kStandY = 0.95f;

    explicit WalkerRig(GameFixture& game) : game(game) {
        engine::Scene& scene = game.NewScene("Level01");
        const engine::Template& ground = game.runtime.Templates().Add(
            "RigGround",
            {{"object",
              {{"name", "Ground"},
               {"tag", "Ground"},
               {"layer", "Ground"},
               {"components",
                {{{"type", "BoxCollider2D"}, {"size", {40, 2}}, {"offset", {0, -1}}}}}}}});
        scene.Spawn(ground, {0, 0});
        hero = scene.CreateObject("Hero");
        hero->SetTag("Player");
        hero->SetLayer(9);
        hero->SetPosition({0, kStandY, 0});  // level with the walkers: distances are along x
    }

    /// The Walker template with some of its component fields replaced, e.g.
    /// {{"TestWalk", {{"speed", 100}}}, {"TestHealth", {{"maxHealth", 5}}}}.
    const engine::Template& Variant(const engine::Json& changes) {
        engine::Json doc =
            engine::ReadJsonFile(std::string(TW_ASSETS_DIR) + "/templates/Walker.json");
        for (engine::Json& component : doc["object"]["components"]) {
            const std::string type = component["type"];
            if (changes.contains(type)) component.update(changes[type]);
        }
        return game.runtime.Templates().Add("RigWalker" + std::to_string(++variants), doc);
    }

    engine::SceneObject* Spawn(const engine::Template& prefab, engine::Vec3 at) {
        return game.Scene().Spawn(prefab, at, 0);
    }

    /// Active coins at the top level.
    int Coins() const {
        int n = 0;
        for (engine::SceneObject* root : game.Scene().Roots()) {
            n += root->Name() == "Coin" && root->ActiveSelf();
        }
        return n;
    }

    GameFixture& game;
    engine::SceneObject* hero = nullptr;
    int variants = 0;
};

}  // namespace game::testing
