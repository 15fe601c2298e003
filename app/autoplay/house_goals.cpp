// The strategies that take the hero into the house: the level's end, the best weapon and
// the khinkali he carries.
#include "app/autoplay/goal_strategies.hpp"
#include "app/autoplay/level_pilot.hpp"

namespace app {
namespace {

constexpr float kDetourFor = 2.5f;  // units: a pickup this near is taken on the way home

}  // namespace

std::optional<Goal> EndLevel::Choose(const Situation& s) const {
    if (!s.levelWon || !s.view.hasHouse) return std::nullopt;
    return s.door.Enter(s.view);
}

std::optional<Goal> FetchBestWeapon::Choose(const Situation& s) const {
    if (!s.view.hasHouse || !s.inventoryPending || !s.view.Panel("CooldownPanel") || !s.quiet) {
        return std::nullopt;
    }
    return s.door.Enter(s.view);
}

std::optional<Goal> BankKhinkali::Choose(const Situation& s) const {
    const WorldView& view = s.view;
    const int carried = view.carriedKhinkali;
    if (!view.hasHouse || carried <= 0 || s.boss) return std::nullopt;
    const bool enough = carried >= LevelPilot::kBankAlways ||
                        (s.quiet && carried >= LevelPilot::kBankWhenQuiet) ||
                        (view.enemies.empty() && !s.missed.AnyReachable(view.khinkali, view.time));
    if (!enough) return std::nullopt;
    bool pickupNear = false;
    for (const auto* list : {&view.khinkali, &view.coins}) {
        for (engine::Vec2 p : *list)
            pickupNear |= Distance(p, s.Hero()) < kDetourFor && s.Reachable(p);
    }
    if (pickupNear && view.enemies.empty()) return std::nullopt;
    return s.door.Enter(view);
}

}  // namespace app
