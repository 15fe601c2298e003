/*
 * Turns a touch by the hero into one carried khinkali on the scene's PlayerScore, with a cue and
 * an effect, then switches the pickup off.
 */
#include "level/khinkali_script.hpp"

#include "engine/core/scene.hpp"
#include "engine/physics/collider_2d.hpp"
#include "player/player_score.hpp"
#include "shared/cues.hpp"

namespace game {

void KhinkaliScript::Describe(engine::Describer<KhinkaliScript>& d) {
    d.Field("particles", &KhinkaliScript::particles, engine::Required());
}

void KhinkaliScript::OnActivate() {
    soundManager = GetScene().FindComponent<CuePlayer>();
    playerScore = GetScene().FindComponent<PlayerScore>();
}

void KhinkaliScript::OnTriggerBegin(engine::Collider2D& other) {
    if (!other.Object().CompareTag("Player")) return;
    PlayCue(soundManager, &CuePlayer::KHINKALI);
    // Without a PlayerScore in the scene the pickup is still used up, uncounted.
    if (playerScore) playerScore->khinkali += 1;
    GetScene().Spawn(*particles, Object().Position(), 0);
    Object().SetActive(false);
}

}  // namespace game
