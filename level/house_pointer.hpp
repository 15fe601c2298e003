#pragma once

#include <optional>

#include "engine/camera/camera.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/data/describe.hpp"
#include "level/enemy_spawner_script.hpp"
#include "level/house_script.hpp"

namespace game {

/// Shows the way to the house during the break between waves, when the inventory is there
/// to be had: an arrow at the edge of the screen on the house's side, shown only while the
/// house is out of view. It sits on an interface object of the level canvas; the arrow is a
/// child with a UiRect and an Image whose sprite has one frame per way (left, right, down,
/// up), placed on the matching edge.
class HousePointer : public engine::Component {
  public:
    /// Which way the arrow points; also its frame in the sprite sheet.
    enum class Way { Left = 0, Right = 1, Down = 2, Up = 3 };

    /// The arrow object, shown and hidden here.
    engine::Ref<engine::SceneObject> arrow;
    /// Canvas pixels from the screen's edge to the arrow's centre.
    float edgeMargin = 70;
    /// Canvas pixels above the middle of the screen of the arrows at the sides: clear of the
    /// joystick and the buttons below and the counters above.
    float sideLift = 120;
    /// Canvas pixels from the top edge to an upward arrow's centre, below the countdown.
    float topMargin = 160;

    static void Describe(engine::Describer<HousePointer>& d);

    void OnActivate() override;
    void FrameTick() override;

    /// Where the house is seen from a view: none while some of it is in the view, else the
    /// way to it (a house below or above the view, else on the side of its middle).
    static std::optional<Way> WayTo(engine::Vec2 houseMin, engine::Vec2 houseMax,
                                    engine::Vec2 viewMin, engine::Vec2 viewMax);

  private:
    void FindPartners();
    void Place(Way way);

    engine::Ref<EnemySpawnerScript> director;
    engine::Ref<HouseScript> house;
    engine::Ref<engine::Camera> camera;
};

}  // namespace game
