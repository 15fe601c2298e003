#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "engine/ui/text_label.hpp"

namespace game {

/// On the level-complete panel: offers the next level when the khinkali total, once this
/// level's are paid, opens it, and says which level this visit's khinkali have just opened.
/// The total is the saved one (read at the level's start) less what this visit has paid
/// into it already, plus the khinkali banked in this visit.
class NextLevelOffer : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> nextLevelButton;  ///< shown when the next level is open
    engine::Ref<engine::SceneObject> openedLine;       ///< shown when a level has just opened
    engine::Ref<engine::TextLabel> openedText;         ///< its English words
    engine::Ref<engine::TextLabel> openedTextGe;       ///< its Georgian words
    std::vector<int> levelPrices;  ///< entry i: khinkali needed for level i + 1, as the menu's

    static void Describe(engine::Describer<NextLevelOffer>& d);

    void OnActivate() override;
    /// Saves the level's earnings, as the panel's other buttons do, and loads the next level.
    void NextLevel();

  private:
    /// This scene's level number (from 1), or 0 when it is no level of the list.
    int LevelNumber() const;
};

}  // namespace game
