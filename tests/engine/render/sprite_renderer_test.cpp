// What a SpriteRenderer hands the renderer: its object's transform, mirrored by flipX and
// moved by its offset, its sort keys and tint, the animation controller's sheet and frame
// when there is one, and a block of copies when it tiles.
#include "engine/render/sprite_renderer.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/anim_controller.hpp"
#include "engine/core/runtime.hpp"
#include "engine/render/sprite_library.hpp"

namespace engine::testing {
namespace {

struct SpriteRendererTest : ::testing::Test {
    DrawItem DrawOne(const SpriteRenderer& sprite) {
        DrawList list;
        sprite.Draw(list);
        EXPECT_EQ(list.Items().size(), 1u);
        return list.Items().empty() ? DrawItem{} : list.Items()[0];
    }

    Runtime runtime{RuntimeOptions{.assetsDir = TW_ASSETS_DIR, .dataDir = {}}};
    Scene& scene = runtime.CreateEmptyScene("Test");
};

TEST_F(SpriteRendererTest, DrawsItsSheetWithTheObjectsTransformAndItsOwnKeys) {
    SceneObject* parent = scene.CreateObject("Parent");
    parent->SetPosition({2, 1});
    parent->SetLocalScale({-1, 1, 1});  // facing left
    SceneObject* child = scene.CreateObject("Child", parent);
    child->SetLocalPosition({1, 0});
    child->SetLocalRotation(30);
    auto* sprite = child->AddComponent<SpriteRenderer>();
    sprite->sheet = "hero_idle";
    sprite->frame = 2;
    sprite->tint = {1, 0.5f, 0.5f, 0.8f};
    sprite->sortingLayer = -3;
    sprite->sortingOrder = 7;

    DrawItem item = DrawOne(*sprite);
    EXPECT_EQ(item.space, DrawSpace::World);
    EXPECT_EQ(item.sortLayer, -3);
    EXPECT_EQ(item.sortOrder, 7);
    EXPECT_EQ(item.sprite.sheet, "hero_idle");
    EXPECT_EQ(item.sprite.frame, 2);
    EXPECT_EQ(item.sprite.tint, sprite->tint);
    const Affine2D world = child->WorldTransform();
    EXPECT_EQ(item.sprite.transform.offset, (Vec2{1, 1}));
    EXPECT_FLOAT_EQ(item.sprite.transform.a, world.a);
    EXPECT_FLOAT_EQ(item.sprite.transform.d, world.d);
    EXPECT_TRUE(item.sprite.transform.Mirrors());

    sprite->flipX = true;  // mirrored twice: facing right again, about the same pivot
    item = DrawOne(*sprite);
    EXPECT_FALSE(item.sprite.transform.Mirrors());
    EXPECT_EQ(item.sprite.transform.offset, (Vec2{1, 1}));
    EXPECT_FLOAT_EQ(item.sprite.transform.a, -world.a);
    EXPECT_FLOAT_EQ(item.sprite.transform.c, world.c);
}

TEST_F(SpriteRendererTest, AnAnimationControllerChoosesTheSheetAndFrame) {
    auto graph = std::make_shared<AnimGraph>();
    graph->name = "test";
    AnimState run;
    run.name = "Run";
    run.sprite = "hero_run";
    run.fps = 10;
    run.frames = {4, 1};
    graph->states.push_back(run);
    graph->transitionsFrom.resize(1);

    SceneObject* hero = scene.CreateObject("Hero");
    auto* sprite = hero->AddComponent<SpriteRenderer>();
    sprite->sheet = "hero_idle";
    auto* anim = hero->AddComponent<AnimController>();
    anim->SetGraph(graph);
    runtime.Frame(1.0f / 60);
    DrawItem item = DrawOne(*sprite);
    EXPECT_EQ(item.sprite.sheet, "hero_run");
    EXPECT_EQ(item.sprite.frame, 4);
    for (int i = 0; i < 6; ++i) runtime.Frame(1.0f / 60);  // past the first frame's 0.1 s
    EXPECT_EQ(DrawOne(*sprite).sprite.frame, 1);

    anim->SetGraph(nullptr);  // nothing to play: the renderer's own sheet again
    EXPECT_EQ(DrawOne(*sprite).sprite.sheet, "hero_idle");
}

TEST_F(SpriteRendererTest, TheOffsetMovesThePivotWithTheObjectsTurnAndMirror) {
    SceneObject* walker = scene.CreateObject("Walker");
    walker->SetPosition({4, 2});
    walker->SetLocalScale({-2, 1, 1});  // facing left, twice as wide
    auto* sprite = walker->AddComponent<SpriteRenderer>();
    sprite->sheet = "gangsta_idle";
    sprite->offset = {0.5f, -0.95f};
    Affine2D drawn = DrawOne(*sprite).sprite.transform;
    EXPECT_FLOAT_EQ(drawn.offset.x, 3);  // mirrored and scaled like the drawing
    EXPECT_FLOAT_EQ(drawn.offset.y, 1.05f);
    EXPECT_TRUE(drawn.Mirrors());

    walker->SetLocalScale({1, 1, 1});
    walker->SetLocalRotation(90);  // the offset turns with the object
    drawn = DrawOne(*sprite).sprite.transform;
    EXPECT_NEAR(drawn.offset.x, 4.95f, 1e-5f);
    EXPECT_NEAR(drawn.offset.y, 2.5f, 1e-5f);
}

// A gun held in a hand: aimed behind its holder it would hang upside down; kept upright it is
// mirrored across its barrel instead, still pointing the same way.
TEST_F(SpriteRendererTest, KeepUprightMirrorsAcrossTheBarrelOnlyWhenItWouldHangUpsideDown) {
    struct Case {
        float holderScaleX;  // +1 facing right, -1 facing left
        float gunTurn;       // degrees, in the holder's frame
        bool mirrored;       // across the barrel, in the drawing
    };
    const Case cases[] = {
        {1, 0, false},   {1, 60, false},  {1, 120, true},   {1, 180, true},
        {1, 270, false},  // straight down: neither side is up
        {-1, 0, false},  {-1, 150, true}, {-1, -150, true}, {-1, 30, false},
    };
    SceneObject* holder = scene.CreateObject("Holder");
    SceneObject* gun = scene.CreateObject("Gun", holder);
    auto* sprite = gun->AddComponent<SpriteRenderer>();
    sprite->sheet = "weapon_ak47";
    sprite->keepUpright = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.holderScaleX << " " << c.gunTurn);
        holder->SetLocalScale({c.holderScaleX, 1, 1});
        gun->SetLocalRotation(c.gunTurn);
        const Affine2D world = gun->WorldTransform();
        Affine2D drawn = DrawOne(*sprite).sprite.transform;
        EXPECT_FLOAT_EQ(drawn.a, world.a);  // the barrel points where the object does
        EXPECT_FLOAT_EQ(drawn.b, world.b);
        EXPECT_FLOAT_EQ(drawn.c, c.mirrored ? -world.c : world.c);
        EXPECT_FLOAT_EQ(drawn.d, c.mirrored ? -world.d : world.d);
        EXPECT_GE(drawn.d, -1e-6f);                   // its top side never faces down
        EXPECT_EQ(gun->WorldTransform().d, world.d);  // the object itself is not turned
    }
}

TEST_F(SpriteRendererTest, TilesLayCopiesSideBySideCentredOnThePivot) {
    SpriteLibrary sprites(std::filesystem::path(TW_ASSETS_DIR) / "sprites");
    runtime.Provide<SpriteLibrary>(&sprites);
    SceneObject* ground = scene.CreateObject("Ground");
    ground->SetPosition({10, 0});
    auto* sprite = ground->AddComponent<SpriteRenderer>();
    sprite->sheet = "ground_fill";  // one unit square
    sprite->offset = {0, -2};
    sprite->tilesX = 4;
    sprite->tilesY = 2;
    DrawList list;
    sprite->Draw(list);
    std::vector<Vec2> at;
    for (const DrawItem& item : list.Items()) at.push_back(item.sprite.transform.offset);
    std::vector<Vec2> expected = {{8.5f, -2.5f}, {9.5f, -2.5f}, {10.5f, -2.5f}, {11.5f, -2.5f},
                                  {8.5f, -1.5f}, {9.5f, -1.5f}, {10.5f, -1.5f}, {11.5f, -1.5f}};
    EXPECT_EQ(at, expected);

    sprite->tilesX = 0;  // fewer than one draws one
    sprite->tilesY = -3;
    EXPECT_EQ(DrawOne(*sprite).sprite.transform.offset, (Vec2{10, -2}));
    runtime.Provide<SpriteLibrary>(nullptr);
}

TEST_F(SpriteRendererTest, WithoutASheetNothingIsDrawn) {
    auto* sprite = scene.CreateObject("Empty")->AddComponent<SpriteRenderer>();
    DrawList list;
    sprite->Draw(list);
    EXPECT_TRUE(list.Items().empty());
}

}  // namespace
}  // namespace engine::testing
