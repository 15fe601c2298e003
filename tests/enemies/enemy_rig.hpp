#pragma once

// A flat strip of ground (top at y = 0, x from -30 to 30, tagged "Ground"), an "Enemies"
// container, and a hero as the enemies see him: a body and a capsule on the hero's layer with
// PlayerHealth and a still PlayerMovement. Enemy templates are the real ones, with some of
// their fields changed per test.

#include <string>
#include <string_view>

#include "engine/core/scene.hpp"
#include "engine/data/describe.hpp"
#include "engine/data/json_reader.hpp"
#include "engine/data/template.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "player/player_health.hpp"
#include "player/player_movement.hpp"
#include "tests/support/game_fixture.hpp"

namespace game::testing {

/// Takes away whatever velocity its object was given since the last physics step.
struct StandStill : engine::Component {
    void PhysicsTick() override {
        if (auto* body = Object().GetComponent<engine::Body2D>()) body->SetVelocity({0, 0});
    }
};

/// A working-state value of a component, read by its name as tools read it.
template <class C>
engine::Json StateOf(const C& component, std::string_view name) {
    const auto* state = engine::DescriptionOf<C>().FindState(name);
    return state ? state->read(component) : engine::Json();
}

/// Whether a spawned copy has left play. The scene reclaims a spawned copy at the end of the
/// frame it was deactivated in, so tests hold copies by Ref, which then reads as null.
inline bool Gone(const engine::Ref<engine::SceneObject>& object) {
    return !object || !object->ActiveSelf();
}

struct EnemyRig {
    static constexpr float kHeroHealth = 100;

    explicit EnemyRig(GameFixture& game, engine::Vec3 heroAt = {0, 0, 0}) : game(game) {
        game.NewScene("Level01");
        Spawn(Add("RigGround",
                  {{"object",
                    {{"name", "Ground"},
                     {"tag", "Ground"},
                     {"layer", "Ground"},
                     {"components",
                      {{{"type", "BoxCollider2D"}, {"size", {60, 2}}, {"offset", {0, -1}}}}}}}}),
              {0, 0});
        enemies = game.Scene().CreateObject("Enemies");
        hero = Spawn(
            Add("RigHero",
                {{"object",
                  {{"name", "Hero"},
                   {"tag", "Player"},
                   {"layer", "Player"},
                   {"components",
                    {{{"type", "Body2D"},
                      {"gravityScale", 2},
                      {"fixedRotation", true},
                      {"canSleep", false}},
                     {{"type", "CapsuleCollider2D"}, {"size", {0.8, 1.9}}, {"offset", {0, 0.95}}},
                     {{"type", "PlayerMovement"},
                      {"mask", {"Ground"}},
                      {"Groundcheck", "Hero"},
                      {"jumpParticles", "JumpDust"}},
                     {{"type", "PlayerHealth"}, {"maxHealth", kHeroHealth}}}}}}}),
            heroAt);
    }

    const engine::Template& Add(const std::string& name, const engine::Json& doc) {
        return game.runtime.Templates().Add(name, doc);
    }

    /// The template `name` with some of its components' fields replaced, e.g.
    /// Variant("Gangsta", {{"TestWalk", {{"speed", 0}}}}); "" in `child` names the root, else
    /// the changes go to the components of that direct child.
    const engine::Template& Variant(const std::string& name, const engine::Json& changes,
                                    const std::string& child = "") {
        engine::Json doc =
            engine::ReadJsonFile(std::string(TW_ASSETS_DIR) + "/templates/" + name + ".json");
        engine::Json* object = &doc["object"];
        if (!child.empty()) {
            for (engine::Json& c : doc["object"]["children"]) {
                if (c["name"] == child) object = &c;
            }
        }
        for (engine::Json& component : (*object)["components"]) {
            const std::string type = component["type"];
            if (changes.contains(type)) component.update(changes[type]);
        }
        return Add("Rig" + name + std::to_string(++variants), doc);
    }

    engine::SceneObject* Spawn(const engine::Template& prefab, engine::Vec3 at,
                               engine::SceneObject* parent = nullptr) {
        return game.Scene().Spawn(prefab, at, 0, parent);
    }
    /// A copy of the real template `name` under "Enemies", standing on `feet` (enemies have
    /// their origin at the middle of their body box).
    engine::SceneObject* SpawnEnemy(const std::string& name, engine::Vec3 feet) {
        return SpawnEnemy(game.runtime.GetTemplate(name), feet);
    }
    engine::SceneObject* SpawnEnemy(const engine::Template& prefab, engine::Vec3 feet) {
        engine::SceneObject* enemy = Spawn(prefab, feet, enemies);
        auto* box = enemy->GetComponent<engine::BoxCollider2D>();
        float half = box ? box->Size().y / 2 - box->Offset().y : 0;
        enemy->SetPosition({feet.x, feet.y + half, feet.z});
        return enemy;
    }

    /// Active top-level objects of this name.
    int Count(const std::string& name) const {
        int n = 0;
        for (engine::SceneObject* root : game.Scene().Roots()) {
            n += root->Name() == name && root->ActiveSelf();
        }
        return n;
    }

    /// Knock-backs leave the hero where he stands (his velocity is zeroed before every
    /// physics step), so that he stays in an enemy's range however often he is hit.
    void PinHero() const {
        hero->GetComponent<PlayerMovement>()->rb = nullptr;
        hero->AddComponent<StandStill>();
    }

    PlayerHealth& Health() const { return *hero->GetComponent<PlayerHealth>(); }
    engine::Body2D& HeroBody() const { return *hero->GetComponent<engine::Body2D>(); }

    GameFixture& game;
    engine::SceneObject* enemies = nullptr;
    engine::SceneObject* hero = nullptr;
    int variants = 0;
};

}  // namespace game::testing
