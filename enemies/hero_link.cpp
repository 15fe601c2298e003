/*
 * Looks up the hero's parts and the sound manager in one go and passes hits on to those it found.
 * Find has to run first: until then the references are empty and a hit changes nothing.
 */
#include "enemies/hero_link.hpp"

#include "player/player_health.hpp"
#include "player/player_movement.hpp"
#include "shared/cues.hpp"
#include "ui/sound_manager_script.hpp"

namespace game {

void HeroLink::Find(const engine::Scene& scene) {
    playerHealth = scene.FindComponent<PlayerHealth>();
    playerMovement = scene.FindComponent<PlayerMovement>();
    soundManager = scene.FindComponent<SoundManagerScript>();
}

void HeroLink::Play(std::string SoundManagerScript::*cue) const {
    PlayCue(soundManager, cue);
}

void HeroLink::Hurt(float damage) const {
    if (playerHealth) playerHealth->health -= damage;
}

void HeroLink::DamageEffect(float seconds) const {
    if (playerHealth) playerHealth->DamageEffect(seconds);
}

engine::Body2D* HeroLink::Body() const {
    return playerMovement ? playerMovement->rb.Get() : nullptr;
}

void HeroLink::Throw(engine::Vec2 velocity) const {
    // Replaces both velocity components; a caller that wants to keep one reads it through Body()
    // first.
    if (engine::Body2D* body = Body()) body->SetVelocity(velocity);
}

}  // namespace game
