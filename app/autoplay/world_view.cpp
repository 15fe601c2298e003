/*
 * Turns the live scene into a plain snapshot that the pilots can decide from. LookAt makes one
 * walk over the components and one over the objects, then sorts what they gathered into the view.
 * The hero is read first, because walls are judged from where he stands and the world is filled in
 * only if he exists. Without him, as in a menu, the view still carries buttons, panels, labels and
 * the ad countdown. The lookups on the finished view match interface paths by their ending and
 * platforms by position.
 */
#include "app/autoplay/world_view.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "bosses/boss_health.hpp"
#include "enemies/test_health.hpp"
#include "engine/core/component_cast.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/text_label.hpp"
#include "level/coin_script.hpp"
#include "level/house_script.hpp"
#include "level/khinkali_script.hpp"
#include "level/mushroom_script.hpp"
#include "player/gun.hpp"
#include "player/player_health.hpp"
#include "player/player_score.hpp"
#include "player/weapon_table.hpp"
#include "shared/layers.hpp"

namespace app {
namespace {

// Paths match at a name boundary: "Level2/PlayButton" is not "Level12/PlayButton".
bool EndsAtName(const std::string& path, std::string_view suffix) {
    // This test has to come first: the sizes are unsigned, so the subtraction below would wrap for
    // a path shorter than the suffix. In the same way, the equal-size test on the last line keeps
    // the look at the preceding character inside the string.
    if (path.size() < suffix.size()) return false;
    if (path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    return path.size() == suffix.size() || path[path.size() - suffix.size() - 1] == '/';
}

// Platforms are thin; walls are tall. Anything taller than this is a wall, not a ledge.
constexpr float kTallestPlatform = 3;
// Platforms are short; the ground runs across the level.
constexpr float kWidestPlatform = 12;

SeenBox BoxOf(const engine::BoxCollider2D& box) {
    const engine::SceneObject& o = box.Object();
    engine::Vec3 scale = o.LossyScale();
    // A mirrored object has a negative scale. The size takes its absolute value, or min and max
    // would change places, while the offset below keeps the sign so that the box moves to the
    // mirrored side.
    engine::Vec2 size{box.Size().x * std::abs(scale.x), box.Size().y * std::abs(scale.y)};
    engine::Vec2 center =
        o.Position().XY() + engine::Vec2{box.Offset().x * scale.x, box.Offset().y * scale.y};
    return {center - size * 0.5f, center + size * 0.5f};
}

// What one walk over the scene's active components gathers, in attach order, before the
// view is made of it: what is seen depends on the hero (walls are seen from where he
// stands) and on the panels (labels only while the inventory shows), found in the same walk.
struct Sighting {
    // The pointers here are borrowed from the scene and are used only within the one LookAt call
    // that gathered them.
    game::PlayerHealth* hero = nullptr;
    game::HouseScript* house = nullptr;
    std::vector<const engine::BoxCollider2D*> solids;  // on the Ground layer, not triggers
    std::vector<engine::Vec2> coins, khinkali, mushrooms;
    std::vector<const engine::TextLabel*> labels;  // enabled ones
};

// The kinds of component the view reads, one bit each: a class may be more than one.
enum Kind : unsigned {
    kHero = 1u << 0,
    kHouse = 1u << 1,
    kCollider = 1u << 2,
    kCoin = 1u << 3,
    kKhinkali = 1u << 4,
    kMushroom = 1u << 5,
    kButton = 1u << 6,
    kPanel = 1u << 7,
    kLabel = 1u << 8,
};

// Which of the kinds a component is: the same for every component of its class, so asked of
// the casts once per class and remembered. One table per thread, like the casts' own.
// A small direct-mapped table in front of the map answers most asks without hashing.
unsigned KindsOf(engine::Component* c) {
    thread_local std::unordered_map<const std::type_info*, unsigned> known;
    thread_local std::array<std::pair<const std::type_info*, unsigned>, 64> recent{};
    const std::type_info* type = &typeid(*c);
    // The shift drops low address bits that alignment tends to make equal. Two classes that share
    // a slot merely push each other out, since the map still holds both answers. Empty slots hold
    // null, which no real type matches.
    auto& slot = recent[(reinterpret_cast<std::uintptr_t>(type) >> 4) % recent.size()];
    if (slot.first == type) return slot.second;
    if (auto it = known.find(type); it != known.end()) {
        slot = *it;
        return it->second;
    }
    unsigned kinds = 0;
    // T appears in no argument and cannot be deduced, hence the explicit operator() calls below.
    auto is = [&]<class T>(unsigned bit) {
        if (engine::ComponentCast<T>(c)) kinds |= bit;
    };
    is.template operator()<game::PlayerHealth>(kHero);
    is.template operator()<game::HouseScript>(kHouse);
    is.template operator()<engine::BoxCollider2D>(kCollider);
    is.template operator()<game::CoinScript>(kCoin);
    is.template operator()<game::KhinkaliScript>(kKhinkali);
    is.template operator()<game::MushroomScript>(kMushroom);
    is.template operator()<engine::Button>(kButton);
    is.template operator()<engine::Panel>(kPanel);
    is.template operator()<engine::TextLabel>(kLabel);
    // A result of 0 is stored too, so classes the view has no use for are also put through the
    // casts only once per thread.
    known.emplace(type, kinds);
    slot = {type, kinds};
    return kinds;
}

// The one walk over the components. Buttons and panels go straight into the view: what
// shows of them depends on nothing else.
Sighting Walk(engine::Scene& scene, WorldView& view) {
    Sighting seen;
    const int groundLayer = game::LayerNamed(scene.GetRuntime(), "Ground");
    scene.ForEachActiveComponent([&](engine::Component* c) {
        unsigned kinds = KindsOf(c);
        if (!kinds) return;
        engine::SceneObject& o = c->Object();
        // The first hero met is kept and later ones are ignored; the house below follows the same
        // rule.
        if ((kinds & kHero) && !seen.hero) seen.hero = engine::ComponentCast<game::PlayerHealth>(c);
        if ((kinds & kHouse) && !seen.house) {
            seen.house = engine::ComponentCast<game::HouseScript>(c);
        }
        if (kinds & kCollider) {
            auto* box = engine::ComponentCast<engine::BoxCollider2D>(c);
            if (!box->IsTrigger() && o.Layer() == groundLayer) seen.solids.push_back(box);
        }
        if (kinds & kCoin) seen.coins.push_back(o.Position().XY());
        if (kinds & kKhinkali) seen.khinkali.push_back(o.Position().XY());
        if (kinds & kMushroom) seen.mushrooms.push_back(o.Position().XY());
        if (kinds & kButton) {
            auto* button = engine::ComponentCast<engine::Button>(c);
            if (button->interactable && button->Enabled()) view.buttons.insert(ObjectPath(o));
        }
        // Panels go in by bare name, buttons by full path: a panel is asked for as "ShopPanel", a
        // button by the end of its path.
        if ((kinds & kPanel) && c->Enabled()) view.panels.insert(o.Name());
        if ((kinds & kLabel) && c->Enabled()) {
            seen.labels.push_back(engine::ComponentCast<engine::TextLabel>(c));
        }
    });
    return seen;
}

// Sorts the solid boxes into walls, ground and platforms; view.hero must already be set. A box 1
// wide and 10 tall is a wall, 20 by 5 is ground, 4 by 1 is a platform. One 8 wide and 5 tall is a
// platform too, being neither narrower than tall nor wide enough for ground.
void SeeGround(const Sighting& seen, WorldView& view) {
    float heroX = view.hero.x;
    for (const engine::BoxCollider2D* box : seen.solids) {
        SeenBox piece = BoxOf(*box);
        float height = piece.max.y - piece.min.y;
        float width = piece.max.x - piece.min.x;
        if (height > kTallestPlatform && width < height) {
            // The largest right edge on his left and the smallest left edge on his right are the
            // nearest walls. A wall that spans his x counts for neither side.
            if (piece.max.x <= heroX) view.leftWall = std::max(view.leftWall, piece.max.x);
            if (piece.min.x >= heroX) view.rightWall = std::min(view.rightWall, piece.min.x);
        } else if (width > kWidestPlatform) {
            // The first piece sets the top outright, so the field's initial value cannot win over
            // lower ground. This relies on the push_back coming afterwards.
            view.groundTop =
                view.ground.empty() ? piece.max.y : std::max(view.groundTop, piece.max.y);
            view.ground.push_back(piece);
        } else {
            view.platforms.push_back(piece);
        }
    }
}

bool Alive(const engine::SceneObject& enemy) {
    // TestHealth decides when both components are present, and an enemy with neither counts as
    // alive.
    if (const auto* health = enemy.GetComponent<game::TestHealth>()) return health->isAlive;
    if (const auto* health = enemy.GetComponent<game::BOSSHealth>()) return health->health > 0;
    return true;
}

// What one walk over the active objects, parents before children, finds by name and tag:
// the first of each name, and every object of each tag, in that order.
struct Named {
    engine::SceneObject* enemies = nullptr;
    engine::SceneObject* adCountdown = nullptr;
    std::vector<engine::Vec2> bullets, lasers, hats;
};

void WalkObjects(engine::SceneObject& o, Named& found) {
    // An inactive object cuts off its whole branch: nothing beneath it is looked at.
    if (!o.ActiveInHierarchy()) return;
    if (!found.enemies && o.Name() == "Enemies") found.enemies = &o;
    if (!found.adCountdown && o.Name() == "AdCountdown") found.adCountdown = &o;
    const std::string& tag = o.Tag();
    if (tag == "Bullet") found.bullets.push_back(o.Position().XY());
    if (tag == "Laser") found.lasers.push_back(o.Position().XY());
    if (tag == "Hat") found.hats.push_back(o.Position().XY());
    const std::vector<engine::SceneObject*>& children = o.Children();
    for (std::size_t i = 0; i < children.size(); ++i) WalkObjects(*children[i], found);
}

Named WalkObjects(engine::Scene& scene) {
    Named found;
    const std::vector<engine::SceneObject*>& roots = scene.Roots();
    for (std::size_t i = 0; i < roots.size(); ++i) WalkObjects(*roots[i], found);
    return found;
}

// Only direct children of the "Enemies" object count as enemies. The lists of shots and hats are
// moved out of `found`, so they must not be read from it after this call.
void SeeEnemies(Named& found, WorldView& view) {
    if (engine::SceneObject* enemies = found.enemies) {
        for (engine::SceneObject* child : enemies->Children()) {
            if (!child->ActiveInHierarchy() || !Alive(*child)) continue;
            SeenEnemy seen{child->Position().XY(), child->CompareTag("BOSS")};
            // Only an enemy with a boss bar gets a health share, 30 of 120 giving 0.25; the others
            // keep the default. Testing the maximum first avoids dividing by zero.
            if (const auto* bar = child->GetComponent<game::BOSSHealth>();
                bar && bar->maxHealth > 0) {
                seen.health = bar->health / static_cast<float>(bar->maxHealth);
            }
            view.enemies.push_back(seen);
        }
    }
    view.enemyShots = std::move(found.bullets);
    view.enemyShots.insert(view.enemyShots.end(), found.lasers.begin(), found.lasers.end());
    view.hats = std::move(found.hats);
}

// Returning early leaves hasHero false, which LookAt and SeeInterface both rely on. The house is
// read here as well, so it is seen only along with a hero.
void SeeHero(const Sighting& seen, WorldView& view) {
    game::PlayerHealth* health = seen.hero;
    if (!health) return;
    engine::SceneObject& hero = health->Object();
    view.hasHero = true;
    view.hero = hero.Position().XY();
    view.heroFacing = hero.LocalScale().x < 0 ? -1.f : 1.f;
    if (auto* body = hero.GetComponent<engine::Body2D>()) view.heroVelocity = body->Velocity();
    view.heroAlive = health->isAlive;
    // A maximum of zero reads as full health, which avoids the division and keeps Heal from
    // sending the bot after mushrooms.
    view.health = health->maxHealth > 0
                      ? std::clamp(health->health / static_cast<float>(health->maxHealth), 0.f, 1.f)
                      : 1.f;
    if (auto* gun = hero.GetComponentInChildren<game::Gun>())
        view.heldWeapon = game::EntryOf(gun->weapon.id).key;
    if (auto* score = hero.GetComponent<game::PlayerScore>()) {
        view.carriedKhinkali = static_cast<int>(score->khinkali);
    }
    if (game::HouseScript* house = seen.house) {
        if (auto* box = house->Object().GetComponent<engine::BoxCollider2D>()) {
            view.hasHouse = true;
            view.house = BoxOf(*box);
        }
    }
}

void SeeInterface(const Sighting& seen, const Named& found, WorldView& view) {
    // Building a path and copying the text for each label is work for every look, so during play
    // it is done only while the inventory shows.
    if (!view.hasHero || view.Panel("InventoryPanel")) {
        for (const engine::TextLabel* label : seen.labels) {
            view.labels[ObjectPath(label->Object())] = label->text;
        }
    }
    if (engine::SceneObject* countdown = found.adCountdown) {
        if (auto* label = countdown->GetComponent<engine::TextLabel>())
            view.adCountdown = label->text;
    }
    // Walk stores only enabled, interactable buttons, so a shoot button that is greyed out reads
    // as no heavy weapon.
    view.heavyWeapon = view.FindButton("Controllers/ShootButtonLeft") != nullptr;
}

}  // namespace

// Builds the path from the object up to its root by inserting at the front, separator first and
// then the parent's name. EndsAtName depends on that '/' to find name boundaries.
std::string ObjectPath(const engine::SceneObject& object) {
    std::string path = object.Name();
    for (const engine::SceneObject* p = object.Parent(); p; p = p->Parent()) {
        path.insert(0, "/");
        path.insert(0, p->Name());
    }
    return path;
}

// Accepts a point up to 0.3 beyond either edge, and from 0.6 below the top to 1.5 above it: for a
// top at 4, heights 3.4 to 5.5. Where several fit, the highest wins. The result points into
// `platforms`, so it is valid only while that vector stays unchanged.
const SeenBox* WorldView::PlatformUnder(engine::Vec2 p) const {
    const SeenBox* best = nullptr;
    for (const SeenBox& box : platforms) {
        if (p.x < box.min.x - 0.3f || p.x > box.max.x + 0.3f) continue;
        if (p.y < box.max.y - 0.6f || p.y > box.max.y + 1.5f) continue;
        if (!best || box.max.y > best->max.y) best = &box;
    }
    return best;
}

bool WorldView::GroundAt(float x) const {
    // With no ground seen there is nothing to measure gaps against; answering false would make
    // JumpGaps find a gap everywhere.
    if (ground.empty()) return true;
    return std::any_of(ground.begin(), ground.end(),
                       [x](const SeenBox& piece) { return x >= piece.min.x && x <= piece.max.x; });
}

bool WorldView::HeroInHouse() const {
    return hasHouse && hero.x > house.min.x && hero.x < house.max.x && hero.y < house.max.y;
}

const std::string* WorldView::FindButton(std::string_view suffix) const {
    for (const std::string& path : buttons) {
        if (EndsAtName(path, suffix)) return &path;
    }
    return nullptr;
}

// The first label whose path matches decides, even if its text is no number. Reading stops at the
// first character that does not fit, so "250 coins" gives 250, while "Price 250" gives -1, as does
// a missing label. The shop skips a side whose price is negative.
float WorldView::LabelNumber(std::string_view suffix) const {
    for (const auto& [path, text] : labels) {
        if (!EndsAtName(path, suffix)) continue;
        char* end = nullptr;
        float value = std::strtof(text.c_str(), &end);
        return end == text.c_str() ? -1.f : value;
    }
    return -1;
}

WorldView LookAt(engine::Scene& scene, double time) {
    WorldView view;
    view.scene = scene.Name();
    view.time = time;
    Sighting seen = Walk(scene, view);
    Named found = WalkObjects(scene);
    SeeHero(seen, view);
    if (view.hasHero) {
        SeeGround(seen, view);
        SeeEnemies(found, view);
        view.coins = std::move(seen.coins);
        view.khinkali = std::move(seen.khinkali);
        view.mushrooms = std::move(seen.mushrooms);
    }
    // This comes after SeeHero and Walk because it needs hasHero, the panels and the buttons to be
    // filled in.
    SeeInterface(seen, found, view);
    return view;
}

}  // namespace app
