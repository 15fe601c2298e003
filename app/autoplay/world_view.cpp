#include "app/autoplay/world_view.hpp"

#include <algorithm>
#include <cstdlib>

#include "bosses/boss_health.hpp"
#include "enemies/test_health.hpp"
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
#include "shared/layers.hpp"

namespace app {
namespace {

// Paths match at a name boundary: "Level2/PlayButton" is not "Level12/PlayButton".
bool EndsAtName(const std::string& path, std::string_view suffix) {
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
    engine::Vec2 size{box.Size().x * std::abs(scale.x), box.Size().y * std::abs(scale.y)};
    engine::Vec2 center =
        o.Position().XY() + engine::Vec2{box.Offset().x * scale.x, box.Offset().y * scale.y};
    return {center - size * 0.5f, center + size * 0.5f};
}

void SeeGround(engine::Scene& scene, WorldView& view) {
    float heroX = view.hero.x;
    for (engine::BoxCollider2D* box : scene.FindComponents<engine::BoxCollider2D>()) {
        const engine::SceneObject& o = box->Object();
        if (box->IsTrigger() || !game::OnLayer(o, "Ground")) continue;
        SeenBox seen = BoxOf(*box);
        float height = seen.max.y - seen.min.y;
        float width = seen.max.x - seen.min.x;
        if (height > kTallestPlatform && width < height) {
            if (seen.max.x <= heroX) view.leftWall = std::max(view.leftWall, seen.max.x);
            if (seen.min.x >= heroX) view.rightWall = std::min(view.rightWall, seen.min.x);
        } else if (width > kWidestPlatform) {
            view.groundTop =
                view.ground.empty() ? seen.max.y : std::max(view.groundTop, seen.max.y);
            view.ground.push_back(seen);
        } else {
            view.platforms.push_back(seen);
        }
    }
}

bool Alive(const engine::SceneObject& enemy) {
    if (const auto* health = enemy.GetComponent<game::TestHealth>()) return health->isAlive;
    if (const auto* health = enemy.GetComponent<game::BOSSHealth>()) return health->health > 0;
    return true;
}

void SeeEnemies(engine::Scene& scene, WorldView& view) {
    if (engine::SceneObject* enemies = scene.FindByName("Enemies")) {
        for (engine::SceneObject* child : enemies->Children()) {
            if (!child->ActiveInHierarchy() || !Alive(*child)) continue;
            SeenEnemy seen{child->Position().XY(), child->CompareTag("BOSS")};
            if (const auto* bar = child->GetComponent<game::BOSSHealth>();
                bar && bar->maxHealth > 0) {
                seen.health = bar->health / static_cast<float>(bar->maxHealth);
            }
            view.enemies.push_back(seen);
        }
    }
    for (const char* tag : {"Bullet", "Laser"}) {
        for (engine::SceneObject* shot : scene.FindAllByTag(tag)) {
            if (shot->ActiveInHierarchy()) view.enemyShots.push_back(shot->Position().XY());
        }
    }
    for (engine::SceneObject* hat : scene.FindAllByTag("Hat")) {
        if (hat->ActiveInHierarchy()) view.hats.push_back(hat->Position().XY());
    }
}

template <class T>
void SeeAll(engine::Scene& scene, std::vector<engine::Vec2>& out) {
    for (T* thing : scene.FindComponents<T>()) out.push_back(thing->Object().Position().XY());
}

void SeeHero(engine::Scene& scene, WorldView& view) {
    auto* health = scene.FindComponent<game::PlayerHealth>();
    if (!health) return;
    engine::SceneObject& hero = health->Object();
    view.hasHero = true;
    view.hero = hero.Position().XY();
    if (auto* body = hero.GetComponent<engine::Body2D>()) view.heroVelocity = body->Velocity();
    view.heroAlive = health->isAlive;
    view.health = health->maxHealth > 0
                      ? std::clamp(health->health / static_cast<float>(health->maxHealth), 0.f, 1.f)
                      : 1.f;
    if (auto* gun = hero.GetComponentInChildren<game::Gun>()) view.heldWeapon = gun->weaponName;
    if (auto* score = hero.GetComponent<game::PlayerScore>()) {
        view.carriedKhinkali = static_cast<int>(score->khinkali);
    }
    if (auto* house = scene.FindComponent<game::HouseScript>()) {
        if (auto* box = house->Object().GetComponent<engine::BoxCollider2D>()) {
            view.hasHouse = true;
            view.house = BoxOf(*box);
        }
    }
}

void SeeInterface(engine::Scene& scene, WorldView& view) {
    for (engine::Button* button : scene.FindComponents<engine::Button>()) {
        if (button->interactable && button->Enabled())
            view.buttons.insert(ObjectPath(button->Object()));
    }
    for (engine::Panel* panel : scene.FindComponents<engine::Panel>()) {
        if (panel->Enabled()) view.panels.insert(panel->Object().Name());
    }
    if (!view.hasHero || view.Panel("InventoryPanel")) {
        for (engine::TextLabel* label : scene.FindComponents<engine::TextLabel>()) {
            if (label->Enabled()) view.labels[ObjectPath(label->Object())] = label->text;
        }
    }
    if (engine::SceneObject* countdown = scene.FindByName("AdCountdown")) {
        if (auto* label = countdown->GetComponent<engine::TextLabel>())
            view.adCountdown = label->text;
    }
    view.heavyWeapon = view.FindButton("Controllers/ShootButtonLeft") != nullptr;
}

}  // namespace

std::string ObjectPath(const engine::SceneObject& object) {
    std::string path = object.Name();
    for (const engine::SceneObject* p = object.Parent(); p; p = p->Parent()) {
        path = p->Name() + "/" + path;
    }
    return path;
}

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
    SeeHero(scene, view);
    if (view.hasHero) {
        SeeGround(scene, view);
        SeeEnemies(scene, view);
        SeeAll<game::CoinScript>(scene, view.coins);
        SeeAll<game::KhinkaliScript>(scene, view.khinkali);
        SeeAll<game::MushroomScript>(scene, view.mushrooms);
    }
    SeeInterface(scene, view);
    return view;
}

}  // namespace app
