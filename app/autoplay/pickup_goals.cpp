// The strategies that pick up what lies about: mushrooms when hurt, khinkali and coins.
#include "app/autoplay/goal_strategies.hpp"

namespace app {
namespace {

constexpr float kAnywhere = 80;  // units: farther than any level is wide

// The nearest of `places` within `within` units that is not given up on, or null.
const engine::Vec2* NearestOf(const Situation& s, const std::vector<engine::Vec2>& places,
                              float within) {
    const engine::Vec2* best = nullptr;
    float bestDistance = within;
    for (const engine::Vec2& p : places) {
        float d = Distance(p, s.Hero());
        if (d < bestDistance && s.Reachable(p)) {
            bestDistance = d;
            best = &p;
        }
    }
    return best;
}

// How far the bot goes for a coin: anywhere once the wave is over, only a step during a
// boss fight; khinkali are worth twice the way.
float PickupRange(const Situation& s) {
    return s.view.enemies.empty() ? kAnywhere : s.boss ? 1.5f : 4.f;
}

}  // namespace

std::optional<Goal> Heal::Choose(const Situation& s) const {
    const float health = s.view.health;
    if (health < 0.6f) {
        float within = health < 0.35f ? kAnywhere : s.boss ? 5.f : 10.f;
        if (const engine::Vec2* m = NearestOf(s, s.view.mushrooms, within)) return Goal{*m, 0.3f};
    }
    return std::nullopt;
}

std::optional<Goal> CollectPickups::Choose(const Situation& s) const {
    const float range = PickupRange(s);
    if (const engine::Vec2* k = NearestOf(s, s.view.khinkali, range * 2)) return Goal{*k, 0.3f};
    if (const engine::Vec2* c = NearestOf(s, s.view.coins, range)) return Goal{*c, 0.3f};
    return std::nullopt;
}

}  // namespace app
