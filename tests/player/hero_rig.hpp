#pragma once

// The hero's parts built in code on an empty scene, for the movement and aiming tests: a
// ground slab, the scene's sound manager and a hero with body, collider, feet and animation.

#include <string>

#include "engine/anim/anim_controller.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/ui/joystick.hpp"
#include "player/player_movement.hpp"
#include "ui/sound_manager_script.hpp"

namespace game::testing {

inline constexpr int kGroundLayer = 16;
inline constexpr int kEnemyLayer = 10;
inline constexpr int kBossLayer = 21;

/// A static box whose top lies at `top` (world y), `width` units wide around `x`.
inline engine::SceneObject* AddBlock(engine::Scene& scene, const std::string& name, float x,
                                     float top, float width, float height = 1,
                                     int layer = kGroundLayer) {
    engine::SceneObject* block = scene.CreateObject(name);
    block->SetLayer(layer);
    block->SetLocalPosition({x, top - height / 2});
    block->AddComponent<engine::BoxCollider2D>()->SetSize({width, height});
    return block;
}

/// The scene's sound manager with one entry per cue name given (clips of the same name).
inline SoundManagerScript* AddSoundManager(engine::Scene& scene,
                                           std::initializer_list<const char*> cues) {
    engine::SceneObject* object = scene.CreateObject("SoundManager");
    object->SetActive(false);
    auto* manager = object->AddComponent<SoundManagerScript>();
    for (const char* cue : cues) {
        Sound& s = manager->sounds.emplace_back();
        s.name = cue;
        s.clip = cue;
    }
    object->SetActive(true);
    return manager;
}

/// A stick whose value tests set with SetVirtualValue.
inline engine::Joystick* AddJoystick(engine::Scene& scene, const std::string& name) {
    return scene.CreateObject(name)->AddComponent<engine::Joystick>();
}

struct HeroParts {
    engine::SceneObject* hero = nullptr;
    engine::SceneObject* feet = nullptr;
    engine::Body2D* body = nullptr;
    engine::AnimController* anim = nullptr;
    PlayerMovement* movement = nullptr;
};

/// The hero standing with his feet at `feet` (world), 1 × 2 units, tag "Player", layer 9,
/// with the designer values a test usually wants; `configure` may change them before the
/// hero's first activation.
template <class Configure>
HeroParts AddHero(engine::Scene& scene, engine::Vec2 feet, Configure configure) {
    HeroParts p;
    p.hero = scene.CreateObject("Hero");
    p.hero->SetActive(false);
    p.hero->SetTag("Player");
    p.hero->SetLayer(9);
    p.hero->SetLocalPosition({feet.x, feet.y});
    p.body = p.hero->AddComponent<engine::Body2D>();
    p.body->SetFixedRotation(true);
    auto* box = p.hero->AddComponent<engine::BoxCollider2D>();
    box->SetSize({1, 2});
    box->SetOffset({0, 1});
    p.feet = scene.CreateObject("Groundcheck", p.hero);
    p.anim = p.hero->AddComponent<engine::AnimController>();
    p.anim->graph = "hero";
    p.movement = p.hero->AddComponent<PlayerMovement>();
    p.movement->speed = 350;
    p.movement->jumpForce = 8;
    p.movement->doubleJumpForce = 6;
    p.movement->slideForce = 10;
    p.movement->jumpsValue = 1;
    p.movement->Groundcheck = p.feet;
    p.movement->mask = engine::LayerMask::Of(kGroundLayer);
    configure(p);
    p.hero->SetActive(true);
    return p;
}

inline HeroParts AddHero(engine::Scene& scene, engine::Vec2 feet) {
    return AddHero(scene, feet, [](HeroParts&) {});
}

}  // namespace game::testing
