#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/data/describe.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace game {

/// How the hero's aiming arm is drawn, on the arm beside PlayerShoot. The hero keeps facing
/// the way he last ran, so an arm turned to aim behind him would cross his chest: while it
/// points behind, the arm and the weapon it holds are drawn behind the body, as the far arm
/// reaching back, and the arm is mirrored across its own length so that its lit side stays
/// on top, as the held weapon's does. Only the drawing changes: the arm's turn, its place and
/// the muzzle stay as the aiming made them.
class HeroArmLook : public engine::Component {
  public:
    /// Whether the arm points behind the hero now.
    bool behind = false;

    static void Describe(engine::Describer<HeroArmLook>& d);

    void OnStart() override;
    void FrameTick() override;

  private:
    struct Drawn {
        engine::Ref<engine::SpriteRenderer> renderer;
        int frontOrder = 0;  ///< its sorting order as the data gives it, in front of the body
    };
    void Show(bool atTheBack);

    std::vector<Drawn> drawn_;  // the arm's and every held weapon's renderer
    engine::Ref<engine::SpriteRenderer> body_;
    engine::Ref<engine::SpriteRenderer> arm_;
};

}  // namespace game
