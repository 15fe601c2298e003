#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "engine/ui/text_label.hpp"
#include "progression/score_menu.hpp"

namespace game {

/// The level selection panel of the menu: a level opens once the khinkali total reaches its
/// price (khinkali are a threshold, never spent). Level n is the scene "Level0" + n.
class LevelSelection : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> panel;      ///< the selection panel itself (not used)
    engine::Ref<engine::SceneObject> morePanel;  ///< "collect more khinkali"
    engine::Ref<ScoreMenu> scoreMenu;            ///< found on activation
    std::vector<int> levelPrices;                ///< entry i: khinkali needed for level i + 1
    /// Entry i: the price caption of level i + 1; at least as many as `levelPrices`.
    std::vector<engine::Ref<engine::TextLabel>> levelPriceTexts;
    /// Entry i: the Play button of level i + 1, shown while the level is open.
    std::vector<engine::Ref<engine::SceneObject>> levelPlayButtons;
    /// Entry i: what stands for that Play button while level i + 1 is shut (a padlock and
    /// its price).
    std::vector<engine::Ref<engine::SceneObject>> levelLocks;
    /// Entry i: the mark shown once level i + 1 has been finished.
    std::vector<engine::Ref<engine::SceneObject>> levelDoneMarks;

    static void Describe(engine::Describer<LevelSelection>& d);

    /// Writes the captions from the wallet as it is now, shows each card's Play button or
    /// padlock and its finished mark; they stay until the panel is shown again.
    void OnActivate() override;

    /// Loads level `level` (from 1) if the khinkali total reaches its price, else shows
    /// `morePanel`.
    void SelectLevel(int level);
    /// Hides the selection panel (this component's own object).
    void ClosePanel();

    /// The scene name of level `level`: "Level0" + the number without leading zeros.
    static std::string LevelSceneName(int level);
    /// The settings key that tells the level scene `scene` has been finished (its house has
    /// shown the level's end). The save files have no place for it, and keep their format.
    static std::string FinishedKey(std::string_view scene);

  private:
    /// The scene to load for `level`: its own, or the first level's while it is not built.
    std::string PlayableScene(int level);
};

}  // namespace game
