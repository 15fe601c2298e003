/*
 * Each coin caches its sound player and body on activation and starts its countdown there, then
 * gets one random push on start. After that a touch by the player or the end of the countdown
 * deactivates the object. The push relies on the body reference that activation stores, so
 * activation has to run first.
 */
#include "level/coin_script.hpp"

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider_2d.hpp"
#include "player/player_score.hpp"
#include "shared/cues.hpp"

namespace game {

void CoinScript::Describe(engine::Describer<CoinScript>& d) {
    d.Field("disableTime", &CoinScript::disableTime, engine::NonNegative());
    d.Field("coinJumpRandom1", &CoinScript::coinJumpRandom1);
    d.Field("coinJumpRandom2", &CoinScript::coinJumpRandom2);
    d.Field("coinSpreadRandom1", &CoinScript::coinSpreadRandom1);
    d.Field("coinSpreadRandom2", &CoinScript::coinSpreadRandom2);
    d.State("coinJumpRandom", &CoinScript::coinJumpRandom);
    d.State("coinSpreadRandom", &CoinScript::coinSpreadRandom);
}

void CoinScript::OnActivate() {
    soundManager = GetScene().FindComponent<CuePlayer>();
    rb = Object().GetComponent<engine::Body2D>();
    StartRoutine(WaitForDisable());
}

// Both parts are drawn independently: spread limits -2 and 2 with jump limits 3 and 5 could give
// the impulse (-1.5, 4). Without a body the values are still drawn, but nothing is pushed.
void CoinScript::OnStart() {
    engine::Random& random = GetRuntime().GetRandom();
    coinJumpRandom = random.Range(coinJumpRandom1, coinJumpRandom2);
    coinSpreadRandom = random.Range(coinSpreadRandom1, coinSpreadRandom2);
    if (rb) rb->AddImpulse({coinSpreadRandom, coinJumpRandom});
}

void CoinScript::OnTriggerBegin(engine::Collider2D& other) {
    engine::SceneObject& toucher = other.Object();
    // Other objects that enter the trigger leave the coin in place.
    if (!toucher.CompareTag("Player")) return;
    PlayCue(soundManager, &CuePlayer::COINPICK);
    if (auto* score = toucher.GetComponent<PlayerScore>()) score->coin += 1;
    Object().SetActive(false);
}

engine::Routine CoinScript::WaitForDisable() {
    co_await engine::Wait(disableTime);
    Object().SetActive(false);
}

}  // namespace game
