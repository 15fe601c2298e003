#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"

namespace game {

/// A reference to the hero that the Mavne's templates may carry; it has no behaviour of its
/// own (the Mavne's rifle is MavneScript).
class MavneShoot : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> player;  ///< the hero

    static void Describe(engine::Describer<MavneShoot>& d) {
        d.Field("player", &MavneShoot::player);
    }
};

}  // namespace game
