// The wave banner template: it floats up, fades and leaves, keeping the colour it was given.
#include <gtest/gtest.h>

#include "engine/ui/text_label.hpp"
#include "tests/support/game_fixture.hpp"

namespace game::testing {
namespace {

TEST(WaveBanner, RisesFadesAndGoes) {
    testing::GameFixture game;
    engine::Scene& scene = game.NewScene();
    engine::SceneObject* canvas = scene.CreateObject("Canvas");
    engine::SceneObject* banner = scene.Spawn(game.runtime.GetTemplate("WaveBanner"), {2, 5});
    auto* label = banner->GetComponent<engine::TextLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->worldSpace);
    label->color = {1, 0, 0, 1};  // what the director does for the final round
    banner->SetParent(canvas, true);
    engine::Ref<engine::SceneObject> ref(banner);

    game.StepSeconds(1);
    EXPECT_GT(banner->Position().y, 5.2f);
    EXPECT_EQ(banner->Position().x, 2);
    EXPECT_EQ(label->color, (engine::Color{1, 0, 0, 1}));

    // A pause holds it where it is.
    game.runtime.GetTime().SetTimeScale(0);
    float y = banner->Position().y;
    game.StepSeconds(5);
    EXPECT_EQ(banner->Position().y, y);
    ASSERT_TRUE(ref);
    game.runtime.GetTime().SetTimeScale(1);

    game.StepSeconds(1.5f);
    ASSERT_TRUE(ref);
    EXPECT_GT(label->color.a, 0.2f);
    EXPECT_LT(label->color.a, 0.8f);
    EXPECT_EQ(label->color.r, 1);
    game.StepSeconds(0.6f);
    EXPECT_FALSE(ref);  // gone, under the canvas as well
    EXPECT_TRUE(canvas->Children().empty());
}

}  // namespace
}  // namespace game::testing
