#pragma once

#include "engine/anim/anim_controller.hpp"
#include "engine/camera/follow_camera.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "engine/routine/routine.hpp"
#include "engine/ui/gradient.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_image.hpp"
#include "shared/victim.hpp"

namespace game {

class KhinkaliBank;
class VideoAds;
class PlayerMovement;

/// The hero's hit points, his health bar, the short loss of steering of a hit, heals, death
/// and revive. Hitters lower `health` (LoseHealth); the death is noticed on the next frame tick:
/// the hero drops through the floor, the camera lets him go, and 1 s later the interstitial
/// is asked for and the die panel opens. Revive puts him back a unit above where he died, or
/// where he died if a platform is in the way of that, or at the house (after a fall out of
/// the level, or with no room at either). Every fifth death, counted across runs under
/// "DieCounter", asks for a rewarded video.
class PlayerHealth : public Victim {
  public:
    engine::Ref<VideoAds> adsManager;                   ///< found on activation
    engine::Ref<KhinkaliBank> houseScript;              ///< revive point after a fall; found
    engine::Ref<engine::Slider> slider;                 ///< the health bar; default the scene's one
    engine::Gradient gradient;                          ///< fill colour by the bar's value 0..1
    engine::Ref<PlayerMovement> playerMovement;         ///< the hero's, taken on activation
    engine::Ref<engine::AnimController> anim;           ///< the hero's, taken on activation
    engine::Ref<engine::UiImage> red;                   ///< the bar's fill image
    int maxHealth = 0;                                  ///< full hit points
    float health = 0;                                   ///< maxHealth on each activation
    bool isAlive = true;                                ///< false from death until revive
    engine::Vec3 beforeDiePos;                          ///< where the current death happened
    bool setBeforeDiePos = false;                       ///< this death has been recorded
    float beforeDieGravityScale = 0;                    ///< body gravity scale at death
    engine::Ref<engine::SceneObject> DiePanel;          ///< revive / restart / menu
    engine::Ref<engine::SceneObject> controllersPanel;  ///< the on-screen controls
    engine::Ref<engine::FollowCamera> followCamera;     ///< default the scene's one
    const engine::Template* damageText = nullptr;       ///< floating number for heals
    int dieCounter = 0;     ///< deaths toward the forced video; the stored value wins at start
    bool diePanel = false;  ///< the die panel's opening has been started for this death

    static void Describe(engine::Describer<PlayerHealth>& d);

    void OnActivate() override;
    void OnStart() override;
    void FrameTick() override;

    /// Death handling, every frame tick while health is 0 or less.
    void PlayerDie();
    /// The forced rewarded video once five deaths have been counted.
    void DiedFiveTimes();
    /// Brings the hero back (the rewarded video's grant; R with the test keys).
    void Revive();
    /// Shows a green number for `heal` (truncated) above the hero and adds it to health.
    void Heal(float heal);
    /// A hit's loss of steering for `seconds` (0.2 for shots, 1 for explosions).
    void DamageEffect(float seconds) override;
    void LoseHealth(float amount) override { health -= amount; }
    bool IsAlive() const override { return isAlive; }

  private:
    engine::Routine WaitDamageEffect(float seconds);
    engine::Routine DiePanelOpen();
    engine::Vec3 RevivePosition() const;
    void StoreDieCounter();

    float healthFelt_ = 0;  // the health at the end of the last tick
};

}  // namespace game
