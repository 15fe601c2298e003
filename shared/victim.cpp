/*
 * Reports each hit to the optional observer before the health falls by its amount.
 */
#include "shared/victim.hpp"

#include "engine/core/runtime.hpp"
#include "shared/hit_observer.hpp"

namespace game {

void Victim::TakeHit(const HitReport& hit) {
    if (auto* observer = GetRuntime().Service<HitObserver>()) observer->OnHit(*this, hit);
    LoseHealth(hit.amount);
}

}  // namespace game
