// Every point a level grows mushrooms at stands on something: the top of the ground or of one
// of its platforms. A point left where the shared base put it, over thin air, grew mushrooms
// that hung in the air out of the hero's reach.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/box_collider_2d.hpp"
#include "level/mushroom_spawner.hpp"
#include "tests/support/game_fixture.hpp"

namespace game {
namespace {

constexpr float kOnTop = 0.05f;  // how far above or below a top a point may stand, units

// True when some solid box on the ground's layer has its top at `at` and reaches under it.
bool StandsOnSomething(const engine::Scene& scene, engine::Vec2 at, int groundLayer) {
    for (const engine::BoxCollider2D* box : scene.FindComponents<engine::BoxCollider2D>()) {
        const engine::SceneObject& object = box->Object();
        if (object.Layer() != groundLayer || box->IsTrigger()) continue;
        const engine::Vec3 scale = object.LocalScale();
        const engine::Vec2 middle{object.Position().x + box->Offset().x * scale.x,
                                  object.Position().y + box->Offset().y * scale.y};
        const float halfWidth = std::fabs(box->Size().x * scale.x) / 2;
        const float top = middle.y + std::fabs(box->Size().y * scale.y) / 2;
        if (std::fabs(at.y - top) <= kOnTop && std::fabs(at.x - middle.x) <= halfWidth) return true;
    }
    return false;
}

class MushroomPoints : public ::testing::TestWithParam<const char*> {};

TEST_P(MushroomPoints, EachStandsOnTheGroundOrAPlatform) {
    testing::GameFixture fx;
    fx.SkipTutorial();
    engine::Scene& scene = fx.runtime.LoadScene(GetParam());
    auto* spawner = scene.FindComponent<MushroomSpawner>();
    ASSERT_NE(spawner, nullptr);
    const int groundLayer = scene.FindByName("Ground")->Layer();
    for (const auto& point : spawner->Spawners) {
        const engine::Vec2 at = point->Position().XY();
        EXPECT_TRUE(StandsOnSomething(scene, at, groundLayer))
            << point->Name() << " at (" << at.x << ", " << at.y << ") stands on nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(EachLevel, MushroomPoints,
                         ::testing::Values("Level01", "Level02", "Level03", "Level04"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
}  // namespace game
