#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "engine/routine/routine.hpp"
#include "engine/ui/text_label.hpp"

namespace game {

class KhinkaliBank;

/// What the hero has collected in this level: coins, and khinkali carried but not yet taken
/// into the house. Shows both on the in-game counters every frame tick and the level's
/// earnings (coins and the khinkali banked in the house) on the level-complete and die
/// panels; pops up a reminder while he carries 10 or more khinkali.
class PlayerScore : public engine::Component {
  public:
    float khinkali = 0;  ///< carried; +1 per pickup, 0 once delivered to the house
    float coin = 0;      ///< collected in this level; +1 per pickup
    engine::Ref<engine::TextLabel> KhinkaliText;  ///< label of "KhinkaliCount"
    engine::Ref<engine::TextLabel> coinText;      ///< label of "CoinCount"
    engine::Ref<engine::SceneObject> levelCompletePanel;
    engine::Ref<engine::TextLabel> CKhinkaliText;  ///< khinkali line, level complete
    engine::Ref<engine::TextLabel> CcoinText;      ///< coin line, level complete
    engine::Ref<engine::SceneObject> diePanel;
    engine::Ref<engine::TextLabel> DkhinkaliText;  ///< khinkali line, die panel
    engine::Ref<engine::TextLabel> DcoinText;      ///< coin line, die panel
    engine::Ref<engine::SceneObject> reminder;     ///< "take them home" reminder
    bool canRemind = true;                  ///< the reminder may show (again after a delivery)
    engine::Ref<KhinkaliBank> houseScript;  ///< found on activation; holds the banked khinkali
    /// The house's banked khinkali as last seen (the house writes it on each delivery;
    /// DoubleUp doubles both). Savers read the level's khinkali here.
    float khinkaliCounter = 0;

    static void Describe(engine::Describer<PlayerScore>& d);

    void OnActivate() override;
    void OnStart() override;
    void FrameTick() override;

    /// Shows the reminder while 10 or more are carried, once per carrying run.
    void Reminder();
    /// A rewarded video while the die panel is open doubles the level's earnings.
    void DoubleUp();
    /// Khinkali banked in the house in this level.
    float Delivered() const;

  private:
    engine::Routine DisableReminder();
};

}  // namespace game
