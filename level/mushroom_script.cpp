/*
 * Turns a touch by the hero into a heal scaled by the mushroom's width, with a cue and an effect,
 * then switches the mushroom off.
 */
#include "level/mushroom_script.hpp"

#include "engine/core/scene.hpp"
#include "engine/physics/collider_2d.hpp"
#include "player/player_health.hpp"
#include "shared/cues.hpp"

namespace game {

void MushroomScript::Describe(engine::Describer<MushroomScript>& d) {
    d.Field("particle", &MushroomScript::particle, engine::Required());
    d.Field("heal", &MushroomScript::heal);
}

void MushroomScript::OnActivate() {
    soundManager = GetScene().FindComponent<CuePlayer>();
    playerHealth = GetScene().FindComponent<PlayerHealth>();
}

void MushroomScript::OnTriggerBegin(engine::Collider2D& other) {
    if (!other.Object().CompareTag("Player")) return;
    PlayCue(soundManager, &CuePlayer::KHINKALI);
    // With heal at 10, an x scale of 1.5 passes 15 to Heal and a scale of 0.5 passes 5.
    if (playerHealth) playerHealth->Heal(heal * Object().LocalScale().x);
    GetScene().Spawn(*particle, Object().Position(), 0);
    Object().SetActive(false);
}

}  // namespace game
