#pragma once

#include <string>

#include "engine/core/ref.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/body_2d.hpp"

namespace game {

class PlayerHealth;
class PlayerMovement;
class SoundManagerScript;

/// What enemy shots and the jumper touch on the hero, found once when they are activated:
/// his health, his movement (with his body) and the scene's sound manager. Every call does
/// nothing for a part the scene lacks.
struct HeroLink {
    engine::Ref<PlayerHealth> playerHealth;
    engine::Ref<PlayerMovement> playerMovement;
    engine::Ref<SoundManagerScript> soundManager;

    void Find(const engine::Scene& scene);

    /// Plays one of the sound manager's cues, e.g. &SoundManagerScript::BULLETHIT.
    void Play(std::string SoundManagerScript::*cue) const;
    /// Lowers the hero's health by `damage`.
    void Hurt(float damage) const;
    /// The hero's short loss of steering.
    void DamageEffect(float seconds) const;
    /// The hero's body, or null.
    engine::Body2D* Body() const;
    /// Sets the hero's body velocity (knock-back).
    void Throw(engine::Vec2 velocity) const;
};

}  // namespace game
