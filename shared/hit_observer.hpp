#pragma once

// Who watches the hits: a measuring tool (the fight report) that the program hands to the
// runtime as a service. The hitters know nothing of it; the Victim door tells it of each hit.

#include <string_view>

#include "engine/core/math.hpp"

namespace game {

class Victim;

/// One hit as it reaches a victim.
struct HitReport {
    float amount = 0;         ///< health taken, after any armour
    std::string_view source;  ///< the kind of hitter: "bullets", "hat", "glove", "explosion"...
    bool critical = false;    ///< judged a strike in the back (full damage through armour)
    engine::Vec2 from{};      ///< where the hitter was when it struck, where it is known
    engine::Vec2 travel{};    ///< the hitter's velocity then; zero for a blast
};

/// Told of every hit, before the victim's health is lowered.
class HitObserver {
  public:
    virtual ~HitObserver() = default;
    virtual void OnHit(const Victim& victim, const HitReport& hit) = 0;
};

}  // namespace game
