// The way to the house in the break between waves: an arrow at the screen's edge while the
// house is out of view, pointing to its side, and nothing at other times.
#include "level/house_pointer.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/camera/camera.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "level/house_script.hpp"
#include "tests/level/level_rig.hpp"

namespace game::testing {
namespace {

using Way = HousePointer::Way;

// The house as the levels place it: its trigger area, 4 x 4 above its origin, is x in
// [-16, -12] and y in [0, 4]. The view is 12 units high and 21.3 wide (1280 x 720).
constexpr engine::Vec3 kHouseAt{-14, 0, 0};

class HousePointerTest : public ::testing::Test {
  protected:
    void Build(const LevelRig::Setup& setup) {
        director = &rig.Build(setup);
        engine::Scene& scene = game.Scene();
        camera = scene.CreateObject("Main Camera");
        camera->AddComponent<engine::Camera>()->orthographicSize = 6;
        PlaceCamera(0, 4);

        house = scene.CreateObject("House");
        house->SetActive(false);
        house->SetPosition(kHouseAt);
        auto* box = house->AddComponent<engine::BoxCollider2D>();
        box->SetSize({4, 4});
        box->SetOffset({0, 2});
        box->SetTrigger(true);
        auto* script = house->AddComponent<HouseScript>();
        script->inventoryPanelButton = scene.CreateObject("InventoryButton", rig.canvas);
        script->inventoryPanel = rig.inventoryPanel;
        house->SetActive(true);

        engine::SceneObject* ui = scene.CreateObject("Interface");
        ui->AddComponent<engine::Canvas>();
        engine::SceneObject* host = scene.CreateObject("HousePointer", ui);
        host->SetActive(false);
        arrow = scene.CreateObject("Arrow", host);
        arrow->SetActive(false);
        arrow->AddComponent<engine::UiRect>()->size = {84, 84};
        arrow->AddComponent<engine::UiImage>()->sprite = "ui_house_arrow";
        pointer = host->AddComponent<HousePointer>();
        pointer->arrow = arrow;
        host->SetActive(true);
    }
    void PlaceCamera(float x, float y) { camera->SetPosition({x, y, -10}); }
    /// Steps until the break counts down, with no enemy left of the first wave.
    void RunIntoTheBreak() {
        for (int i = 0; i < 600 && !director->BreakRunning(); ++i) game.Step();
        ASSERT_TRUE(director->BreakRunning());
        game.Step();
    }
    /// The way the arrow shows, or none while it is hidden.
    std::optional<Way> Shown() const {
        if (!arrow->ActiveInHierarchy()) return std::nullopt;
        return static_cast<Way>(arrow->GetComponent<engine::UiImage>()->frame);
    }
    engine::Vec2 ArrowCentre() const {
        return arrow->GetComponent<engine::UiRect>()->Rect().Center();
    }

    GameFixture game;
    LevelRig rig{game};
    EnemySpawnerScript* director = nullptr;
    engine::SceneObject* camera = nullptr;
    engine::SceneObject* house = nullptr;
    engine::SceneObject* arrow = nullptr;
    HousePointer* pointer = nullptr;
};

// Where the camera looks from, against the house's trigger area, and the arrow that shows:
// on the edge of the house's side, clear of the controls in the corners.
TEST_F(HousePointerTest, InTheBreakTheArrowPointsToTheHouseWhileItIsOutOfView) {
    Build({.coolDownTime = 60, .spawnTimer = 0});
    RunIntoTheBreak();
    struct Case {
        const char* what;
        engine::Vec2 camera;
        std::optional<Way> way;
        engine::Vec2 centre;  // canvas pixels, when shown
    };
    const Case cases[] = {
        {"house far left", {0, 4}, Way::Left, {70, 480}},
        {"house just left: its right wall 0.13 past the edge", {-1.2f, 4}, Way::Left, {70, 480}},
        {"the house's right wall in view, its door not", {-1.5f, 4}, std::nullopt, {}},
        {"house in the middle", {-14, 4}, std::nullopt, {}},
        {"house far right", {-30, 4}, Way::Right, {1210, 480}},
        {"house below a high view", {-14, 14}, Way::Down, {640, 70}},
        {"house above a low view", {-14, -10}, Way::Up, {640, 560}},
        {"below and to the left: the side counts", {6, 14}, Way::Left, {70, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaceCamera(c.camera.x, c.camera.y);
        game.Step();
        ASSERT_EQ(Shown(), c.way);
        if (c.way) {
            EXPECT_NEAR(ArrowCentre().x, c.centre.x, 0.01f);
            EXPECT_NEAR(ArrowCentre().y, c.centre.y, 0.01f);
        }
    }
}

// The arrow belongs to the break only: not while a wave is fought, gone the frame the break
// ends, and not in the boss fight, when the house is open too.
TEST_F(HousePointerTest, TheArrowShowsOnlyWhileTheBreakCountsDown) {
    Build({.spawnDelay = 0.1f, .coolDownTime = 1, .spawnTimer = 0});
    game.Step();
    EXPECT_EQ(Shown(), std::nullopt) << "wave 1";
    RunIntoTheBreak();
    EXPECT_EQ(Shown(), Way::Left);
    while (director->waveCounter == 1) game.Step();
    EXPECT_EQ(Shown(), std::nullopt) << "wave 2 began";
    game.StepSeconds(1);
    ASSERT_GT(rig.ActiveEnemies(), 0);
    game.StepSeconds(1);  // the window has closed, the enemies hold the break back
    EXPECT_EQ(Shown(), std::nullopt) << "wave 2's enemies alive";
    rig.KillAll();
    game.Step(2);
    EXPECT_EQ(Shown(), Way::Left) << "wave 2's break";
}

TEST_F(HousePointerTest, NotInTheBossFight) {
    Build({.spawnDelay = 0.1f, .waveCounter = 10});
    game.StepSeconds(0.5f);
    ASSERT_TRUE(director->shopAvaible);  // the house offers the inventory from the boss on
    EXPECT_EQ(Shown(), std::nullopt);
    rig.KillAll();
    game.StepSeconds(1);
    EXPECT_EQ(Shown(), std::nullopt);
}

}  // namespace
}  // namespace game::testing
