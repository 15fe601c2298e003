#pragma once

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace app {

/// An axis-aligned box in world units: a platform's solid part, the house's door area.
struct SeenBox {
    engine::Vec2 min;  ///< bottom left
    engine::Vec2 max;  ///< top right
    float CenterX() const { return (min.x + max.x) / 2; }
};

/// One enemy as the screen shows it.
struct SeenEnemy {
    engine::Vec2 position;  ///< the enemy's feet
    bool boss = false;
    float health = 1;  ///< a boss's health bar, 0..1
};

/// What the autoplay bot sees of the running scene in one frame: what a player can see on
/// the screen (where things are, which panels and buttons show, the hero's bars and counters),
/// never the game's inner state. Filled by LookAt, or by hand in tests.
struct WorldView {
    std::string scene;  ///< the scene's name
    double time = 0;    ///< seconds of frames since the bot started (unscaled)

    // The level. `hasHero` is false in the menu.
    bool hasHero = false;
    bool heroAlive = true;
    engine::Vec2 hero;          ///< the hero's feet
    engine::Vec2 heroVelocity;  ///< units per second
    float heroFacing = 1;       ///< 1 while the hero faces +x on the screen, -1 facing -x
    float health = 1;           ///< the health bar, 0..1
    int carriedKhinkali = 0;    ///< the carried-khinkali counter
    bool heavyWeapon = false;   ///< the aim joystick shows: the held weapon aims by hand
    std::string heldWeapon;     ///< catalogue id of the weapon in hand ("AK"), empty if none
    std::vector<SeenEnemy> enemies;
    std::vector<engine::Vec2> enemyShots;  ///< bullets and bolts flying at the hero
    std::vector<engine::Vec2> hats;        ///< the second boss's hat, which follows the hero
    std::vector<engine::Vec2> coins;
    std::vector<engine::Vec2> khinkali;
    std::vector<engine::Vec2> mushrooms;
    std::vector<SeenBox> platforms;  ///< raised platforms (not the ground, not the walls)
    std::vector<SeenBox> ground;     ///< the ground's pieces (gaps lie between them)
    float groundTop = 0;             ///< the height of the ground's surface
    float leftWall = -1e9f;          ///< inner face of the left wall
    float rightWall = 1e9f;          ///< inner face of the right wall
    bool hasHouse = false;
    SeenBox house;

    /// The buttons a finger could press now (shown, enabled, interactable), by object path
    /// from the scene's top ("Canvas/DiePanel/Box/ReviveButton").
    std::set<std::string> buttons;
    /// The names of the panels shown now.
    std::set<std::string> panels;
    /// Outside a level, or while the inventory shows: the shown text labels by object path
    /// (the wallet, the prices, the weapons' levels).
    std::map<std::string, std::string> labels;
    /// The countdown line of a shown advertisement ("ends in 3"); empty when none shows.
    std::string adCountdown;

    /// The first shown button whose path ends in `suffix` at a name boundary, or null.
    const std::string* FindButton(std::string_view suffix) const;
    bool HasButton(std::string_view suffix) const { return FindButton(suffix) != nullptr; }
    bool Panel(const std::string& name) const { return panels.contains(name); }
    /// The number a shown label whose path ends in `suffix` reads, or -1.
    float LabelNumber(std::string_view suffix) const;
    /// Whether the hero stands on something: he does not move up or down (or is at the very
    /// top of a jump, for a frame).
    bool HeroGrounded() const { return std::abs(heroVelocity.y) < 0.05f; }
    /// Whether the hero stands in the house's door area.
    bool HeroInHouse() const;
    /// The platform something at `p` stands on (its top a little below p), the highest if
    /// several; null on the ground or in the air.
    const SeenBox* PlatformUnder(engine::Vec2 p) const;
    /// Whether there is ground under `x` (always, when the view holds no ground pieces).
    bool GroundAt(float x) const;
};

/// An object's path from the scene's top, its names joined by '/'.
std::string ObjectPath(const engine::SceneObject& object);

/// Looks at the active scene as a player would.
WorldView LookAt(engine::Scene& scene, double time);

}  // namespace app
