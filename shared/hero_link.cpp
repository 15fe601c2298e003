#include "shared/hero_link.hpp"

#include "shared/hit_observer.hpp"
#include "shared/victim.hpp"

namespace game {

engine::SceneObject* FindHero(const engine::Scene& scene) {
    return scene.FindByTag("Player");
}

void HeroLink::Find(const engine::Scene& scene, std::string_view hitter) {
    source = hitter;
    object = FindHero(scene);
    health = object ? object->GetComponent<Victim>() : nullptr;
    body = object ? object->GetComponent<engine::Body2D>() : nullptr;
    soundManager = scene.FindComponent<CuePlayer>();
}

void HeroLink::Hurt(float damage) const {
    // The link does not know where its hitter is: the hit says only what it was.
    if (health) health->TakeHit({.amount = damage, .source = source});
}

void HeroLink::DamageEffect(float seconds) const {
    if (health) health->DamageEffect(seconds);
}

void HeroLink::Throw(engine::Vec2 velocity) const {
    if (engine::Body2D* b = Body()) b->SetVelocity(velocity);
}

}  // namespace game
