#pragma once

#include "engine/core/component.hpp"
#include "engine/data/describe.hpp"

namespace game {

/// Scales a background picture once, at start, so that it is as wide as the view, keeping its
/// aspect ratio. Measures the picture as drawn, so a starting scale other than 1 is multiplied
/// in and the picture then overshoots or falls short by that factor.
class BackgroundScale : public engine::Component {
  public:
    static void Describe(engine::Describer<BackgroundScale>& d);
    void OnStart() override;
};

}  // namespace game
