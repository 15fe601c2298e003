#include "player/hero_arm_look.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.hpp"

namespace game {
namespace {

// Sideways share of the arm's direction past which it counts as turned the other way
// (sin 10°): an arm sweeping over the top does not flicker between front and back.
constexpr float kTurnBand = 0.17f;

void Gather(engine::SceneObject& object, std::vector<engine::SpriteRenderer*>& out) {
    for (engine::SpriteRenderer* r : object.GetComponents<engine::SpriteRenderer>()) {
        out.push_back(r);
    }
    for (engine::SceneObject* child : object.Children()) Gather(*child, out);
}

}  // namespace

void HeroArmLook::Describe(engine::Describer<HeroArmLook>& d) {
    d.State("behind", &HeroArmLook::behind);
}

void HeroArmLook::OnStart() {
    std::vector<engine::SpriteRenderer*> found;
    Gather(Object(), found);  // inactive weapons too: the choice may change in the house
    for (engine::SpriteRenderer* r : found) drawn_.push_back({r, r->sortingOrder});
    arm_ = Object().GetComponent<engine::SpriteRenderer>();
    if (engine::SceneObject* hero = Object().Parent()) {
        body_ = hero->GetComponent<engine::SpriteRenderer>();
    }
}

void HeroArmLook::FrameTick() {
    const engine::SceneObject* hero = Object().Parent();
    if (!hero) return;
    // The arm hangs along its local -y axis; its drawn direction against the way the hero
    // faces (his mirrored scale) tells front from back.
    const engine::Vec2 along = Object().WorldTransform().ApplyVector({0, -1});
    const float length = std::hypot(along.x, along.y);
    if (!(length > 0)) return;
    const float facing = hero->LossyScale().x < 0 ? -1.0f : 1.0f;
    const float ahead = facing * along.x / length;
    if (ahead < -kTurnBand) behind = true;
    if (ahead > kTurnBand) behind = false;
    Show(behind);
}

void HeroArmLook::Show(bool atTheBack) {
    int highest = 0;
    for (const Drawn& d : drawn_) highest = std::max(highest, d.frontOrder);
    // Behind: the arm's whole stack moves under the body, keeping its own order.
    const int shift = atTheBack && body_ ? highest - body_->sortingOrder + 1 : 0;
    for (Drawn& d : drawn_) {
        if (d.renderer) d.renderer->sortingOrder = d.frontOrder - shift;
    }
    if (arm_) arm_->flipX = atTheBack;
}

}  // namespace game
