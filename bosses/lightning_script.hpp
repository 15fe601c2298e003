#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/data/describe.hpp"

namespace engine {
class Template;
}

namespace game {

class BOSS3ShootScript;

/// One of the third boss's lightning objects: solid while it strikes, so its first contact
/// of any kind is an impact (sparks, and the strike's damage if it is the hero); then its
/// collider turns into a trigger, so a strike hurts at most once.
class LightningScript : public engine::Component {
  public:
    const engine::Template* particles = nullptr;    ///< impact effect, one per contact point
    engine::Ref<BOSS3ShootScript> boss3ShotScript;  ///< the scene's one, found on activation

    static void Describe(engine::Describer<LightningScript>& d);

    void OnCreate() override;
    void OnActivate() override;
    void OnCollisionBegin(const engine::Collision2D& collision) override;

  private:
    engine::Vec3 placement;  // where the designer put it under the boss
};

}  // namespace game
