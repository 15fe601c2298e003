// Running, jumping, sliding and the hit freeze of the hero.
#include "player/player_movement.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/physics/box_collider_2d.hpp"
#include "engine/ui/joystick.hpp"
#include "player/my_joystick_script.hpp"
#include "tests/player/hero_rig.hpp"
#include "tests/support/game_fixture.hpp"

namespace game::testing {
namespace {

using testing::AddBlock;
using testing::AddHero;
using testing::HeroParts;

constexpr float kRun = 350 * engine::Time::kFixedStep;  // the rig's speed as a velocity

// Tests call StandOnGround or FloatInTheAir themselves instead of getting a hero from SetUp, so
// each one chooses its start. Both helpers go through Build, which makes the sound manager and the
// stick before the hero that uses them.
class MovementTest : public ::testing::Test {
  protected:
    /// The hero standing on a long slab whose top is y = 0.
    void StandOnGround() {
        // The slab reaches from x = -30 to 30. It gets AddBlock's default layer, kGroundLayer, the
        // one the rig puts in the hero's ground mask; on another layer he would stand on it
        // without counting as grounded.
        AddBlock(scene, "Ground", 0, 0, 60);
        Build({0, 0}, 1);
        fx.StepSeconds(0.2f);
        ASSERT_TRUE(hero.movement->isGrounded);
    }
    /// The hero floating high above everything (no gravity): always airborne.
    void FloatInTheAir() {
        Build({0, 20}, 0);
        fx.StepSeconds(0.3f);  // past the first jump's grace time
        ASSERT_FALSE(hero.movement->canJump);
    }
    void Build(engine::Vec2 feet, float gravityScale) {
        sounds = testing::AddSoundManager(scene, {"Jump"});
        stick = testing::AddJoystick(scene, "MoveJoystick");
        // The lambda runs while the hero is still inactive, so gravity, stick and dust template
        // are in place at his first activation.
        hero = AddHero(scene, feet, [&](HeroParts& p) {
            p.body->SetGravityScale(gravityScale);
            p.movement->joystick = stick;
            p.movement->jumpParticles =
                &fx.runtime.Templates().Add("TestDust", {{"object", {{"name", "Dust"}}}});
        });
    }
    float Vx() const { return hero.body->Velocity().x; }
    float Vy() const { return hero.body->Velocity().y; }
    // Counts by name among the scene's roots, active or not, so the name here must match the one
    // in Build's "TestDust" template.
    int DustCount() const {
        int n = 0;
        for (auto* root : scene.Roots()) n += root->Name() == "Dust" ? 1 : 0;
        return n;
    }
    /// Steps until the feet leave the ground (at most `seconds`).
    void StepUntilAirborne(float seconds) {
        // Steps one frame at a time and also ends quietly when the time runs out, so a caller that
        // needs him airborne must check isGrounded afterwards.
        for (float t = 0; t < seconds && hero.movement->isGrounded; t += fx.kFrame) fx.Step();
    }

    testing::GameFixture fx;
    // Initialised from fx, so fx has to stay declared above it.
    engine::Scene& scene = fx.NewScene();
    HeroParts hero;
    engine::Joystick* stick = nullptr;
    SoundManagerScript* sounds = nullptr;
};

class SidewaysPushTest : public MovementTest, public ::testing::WithParamInterface<float> {};

// The pushes of 0.0001 show that there is no dead zone and no scaling: the sign of h alone decides
// the velocity, kRun, -kRun or 0.
TEST_P(SidewaysPushTest, AnyPushRunsAtFullSpeedAndFacesExactlyThatWay) {
    float h = GetParam();
    FloatInTheAir();
    // A leftover speed that the tick must replace. With h = 0 it has to become 0, so a centred
    // stick stops him.
    hero.body->SetVelocity({3, 0});
    // He starts out facing against the push, so the turn must really happen. The uneven y and z
    // scales show that turning writes x alone.
    hero.hero->SetLocalScale({h > 0 ? -1.0f : 1.0f, 1.5f, 2});
    stick->SetVirtualValue({h, 0});
    fx.StepSeconds(0.05f);

    float sign = h > 0 ? 1.0f : h < 0 ? -1.0f : 0.0f;
    EXPECT_FLOAT_EQ(Vx(), sign * kRun);
    // "Speed" tells running from standing and carries no direction: it is 1 for a push to the left
    // as well.
    EXPECT_EQ(hero.anim->GetInteger("Speed"), h != 0 ? 1 : 0);
    engine::Vec3 scale = hero.hero->LocalScale();
    float expectedFacing = h == 0 ? 1.0f : sign;  // no push: the facing is kept
    EXPECT_EQ(scale.x, expectedFacing);
    EXPECT_EQ(scale.y, 1.5f);
    EXPECT_EQ(scale.z, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Pushes, SidewaysPushTest,
                         ::testing::Values(0.0001f, 0.5f, 1.0f, -0.0001f, -1.0f, 0.0f));

// The counterpart of the sideways pushes: from the same starting speed of 3, canMove = false must
// keep the stick from changing velocity, animation or facing. In the air no ground friction blurs
// the exact 3.
TEST_F(MovementTest, WithoutSteeringTheTickLeavesVelocityAndSpeedAlone) {
    FloatInTheAir();
    hero.movement->canMove = false;
    hero.body->SetVelocity({3, 0});  // a knock-back, say
    stick->SetVirtualValue({-1, 0});
    fx.StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(Vx(), 3);
    EXPECT_EQ(hero.anim->GetInteger("Speed"), 0);
    EXPECT_EQ(hero.hero->LocalScale().x, 1);
}

TEST_F(MovementTest, PressesSoonAfterLeavingTheGroundAreFirstJumpsLaterOnesDoubleJumps) {
    StandOnGround();
    // A press counts only after the previous one was released, so each simulated press ends with
    // StopInputJump.
    auto press = [&] {
        hero.movement->PlayerJumpTouch();
        hero.movement->StopInputJump();
    };
    press();
    EXPECT_FLOAT_EQ(Vy(), 8);
    StepUntilAirborne(0.2f);
    ASSERT_FALSE(hero.movement->isGrounded);
    fx.StepSeconds(0.1f);  // airborne, but within 0.2 s of leaving the ground
    // A rising speed of 1 before the press: the result must be 8, not 9, so a jump replaces the
    // vertical speed instead of adding to it.
    hero.body->SetVelocity({0, 1});
    press();
    EXPECT_FLOAT_EQ(Vy(), 8) << "second first jump";
    EXPECT_EQ(hero.movement->jumps, 1) << "first jumps use no double jump";
    EXPECT_EQ(DustCount(), 0);

    // With the 0.1 s above, at least 0.35 s have passed since he left the ground, beyond the 0.2 s
    // in which a press still counts as a first jump.
    fx.StepSeconds(0.25f);
    ASSERT_FALSE(hero.movement->canJump);
    press();
    EXPECT_FLOAT_EQ(Vy(), 6) << "double jump";
    EXPECT_EQ(hero.movement->jumps, 0);
    EXPECT_EQ(DustCount(), 1);
    // Two first jumps and one double jump, each with one sound.
    EXPECT_EQ(fx.audio.PlayCount("Jump"), 3);

    float before = Vy();
    // Cleared by hand, so that finding it set below proves that even a press without a jump sets
    // the flag and uses up the input gate.
    hero.anim->SetBool("Jump", false);
    hero.movement->PlayerJumpTouch();  // no double jump left
    EXPECT_FLOAT_EQ(Vy(), before);
    EXPECT_TRUE(hero.anim->GetBool("Jump"));
    EXPECT_FALSE(hero.movement->canInputJump);
    EXPECT_EQ(fx.audio.PlayCount("Jump"), 3);
}

TEST_F(MovementTest, HoldingJumpJumpsOnceUntilReleased) {
    StandOnGround();
    hero.movement->PlayerJumpTouch();
    EXPECT_FLOAT_EQ(Vy(), 8);
    // Without this the speed would still be 8 from the first press, and a wrongly accepted second
    // one could not be told apart.
    hero.body->SetVelocity({0, 0});
    hero.movement->PlayerJumpTouch();  // still held
    EXPECT_FLOAT_EQ(Vy(), 0);
    hero.movement->StopInputJump();
    hero.movement->PlayerJumpTouch();
    EXPECT_FLOAT_EQ(Vy(), 8);
    EXPECT_EQ(fx.audio.PlayCount("Jump"), 2);
}

TEST_F(MovementTest, JumpFlagStaysUntilGroundedAndTheDelayHasPassed) {
    StandOnGround();
    // He stays grounded throughout, so the delay alone keeps the flag up: still set after 0.15 s,
    // gone after 0.25 s.
    hero.movement->jumpForce = 0;  // a press that leaves him standing
    hero.movement->PlayerJumpTouch();
    fx.StepSeconds(0.15f);
    EXPECT_TRUE(hero.anim->GetBool("Jump"));
    fx.StepSeconds(0.1f);
    EXPECT_FALSE(hero.anim->GetBool("Jump"));
}

// PlayerJump is tried with the key up, with the key down but debug keys off, and with both on.
// Only the last may jump.
TEST_F(MovementTest, KeyboardJumpNeedsDebugKeysAndSpaceAndKeepsTheTouchGate) {
    StandOnGround();
    engine::InputState& input = fx.runtime.Input();
    hero.movement->PlayerJump();  // Space not down
    EXPECT_NEAR(Vy(), 0, 0.01f);

    fx.runtime.SetDebugKeys(false);
    input.SetKey(engine::Key::Space, true);
    hero.movement->PlayerJump();
    EXPECT_NEAR(Vy(), 0, 0.01f);

    fx.runtime.SetDebugKeys(true);
    hero.movement->PlayerJump();
    EXPECT_FLOAT_EQ(Vy(), 8);
    // Unlike PlayerJumpTouch, the keyboard jump leaves the gate open, so a touch press could
    // follow without a release.
    EXPECT_TRUE(hero.movement->canInputJump);
    EXPECT_TRUE(hero.anim->GetBool("Jump"));
    EXPECT_EQ(fx.audio.PlayCount("Jump"), 0) << "the keyboard jump is silent";
}

struct SlideCase {
    bool facingLeft;
    bool inAir;
    // Signed by the facing: the rig's slideForce of 10 on the ground, 10 - 4 = 6 in the air,
    // negative to the left.
    float expectVx;
};

class SlideTest : public MovementTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlideTest, SlideFromTheGroundIsFullAndFromTheAirFourWeaker) {
    const SlideCase& c = GetParam();
    if (c.inAir) {
        FloatInTheAir();
    } else {
        StandOnGround();
    }
    // The slide takes its direction from the facing, so this has to come before the press.
    hero.movement->ChangeDirections(c.facingLeft ? -1 : 1);
    hero.movement->PlayerSlideTouch();
    EXPECT_FLOAT_EQ(Vx(), c.expectVx);
    EXPECT_TRUE(hero.movement->isSliding);
    EXPECT_FALSE(hero.movement->canMove);
    EXPECT_TRUE(hero.anim->GetBool("Slide"));

    // The stick neither steers nor turns him while the button is held; a second press of
    // the held button does nothing.
    stick->SetVirtualValue({c.facingLeft ? 1.0f : -1.0f, 0});
    fx.StepSeconds(0.05f);
    // A positive product means he still moves the way he slid; the size is left open because
    // friction slows him on the ground.
    EXPECT_GT(Vx() * c.expectVx, 0);
    EXPECT_EQ(hero.hero->LocalScale().x, c.facingLeft ? -1 : 1);
    hero.body->SetVelocity({0, 0});
    hero.movement->PlayerSlideTouch();
    EXPECT_FLOAT_EQ(Vx(), 0);

    hero.movement->stopSlidinTouch();
    EXPECT_FALSE(hero.anim->GetBool("Slide"));
    EXPECT_TRUE(hero.movement->canMove);
    EXPECT_TRUE(hero.movement->canSlide);
    EXPECT_FALSE(hero.movement->isSliding);
    fx.StepSeconds(0.05f);
    // The stick has been held against the slide all along, so once released he runs the opposite
    // way: after a slide to the right he ends near -kRun.
    EXPECT_NEAR(Vx(), c.facingLeft ? kRun : -kRun, 0.2f);  // ground friction takes a little
}

INSTANTIATE_TEST_SUITE_P(Cases, SlideTest,
                         ::testing::Values(SlideCase{false, false, 10}, SlideCase{true, false, -10},
                                           SlideCase{false, true, 6}, SlideCase{true, true, -6}),
                         [](const auto& info) {
                             // Names the cases, for example "LeftInTheAir". GoogleTest requires
                             // these names to be unique and free of spaces.
                             return std::string(info.param.facingLeft ? "Left" : "Right") +
                                    (info.param.inAir ? "InTheAir" : "OnTheGround");
                         });

struct ContactCase {
    const char* tag;
    bool inAir;
    bool sliding;
    // Steering as expected 0.3 s after the shot appears, not right after the contact.
    bool canMoveAfter;
};

class ContactTest : public MovementTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactTest, EnemyShotFreezesSteeringAndOnlyTheGroundGivesItBack) {
    const ContactCase& c = GetParam();
    if (c.inAir) {
        FloatInTheAir();
    } else {
        StandOnGround();
    }
    if (c.sliding) hero.movement->PlayerSlideTouch();
    // Spans 1 to 1.5 units above his feet, inside the 2-unit body, so the contact starts with the
    // next physics step.
    engine::SceneObject* shot = AddBlock(scene, "Shot", hero.hero->Position().x,
                                         hero.hero->Position().y + 1.5f, 0.5f, 0.5f, 12);
    shot->SetTag(c.tag);
    // As a trigger the shot reports the overlap without pushing him. AddBlock made it solid, so
    // this must happen before any step.
    shot->GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
    fx.StepSeconds(0.05f);
    bool frozen = std::string(c.tag) == "Laser" || std::string(c.tag) == "Bullet";
    if (frozen) {
        EXPECT_FALSE(hero.movement->canMove);
    }
    // Long enough for the ground to give steering back. In the air, or while he slides, it must
    // still be missing.
    fx.StepSeconds(0.25f);
    EXPECT_EQ(hero.movement->canMove, c.canMoveAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, ContactTest,
                         ::testing::Values(ContactCase{"Laser", true, false, false},
                                           ContactCase{"Bullet", true, false, false},
                                           ContactCase{"Laser", false, false, true},
                                           ContactCase{"Bullet", false, false, true},
                                           ContactCase{"Bullet", false, true, false},
                                           ContactCase{"Gangsta", true, false, true}),
                         [](const auto& info) {
                             return std::string(info.param.tag) +
                                    (info.param.inAir ? "InTheAir" : "OnTheGround") +
                                    (info.param.sliding ? "Sliding" : "");
                         });

// Puts the pointer or a finger down in the next frame.
class PointerHook : public engine::FrameHook {
  public:
    // Each position is used once and then cleared. Nothing here lifts the pointer again, so later
    // frames see it held, which the test below relies on.
    void BeforeFrame(engine::Runtime& runtime) override {
        engine::InputState& input = runtime.Input();
        if (mouse) input.SetPointer(true, *mouse);
        if (touch) input.Touches().push_back({7, *touch, engine::TouchPhase::Began});
        mouse.reset();
        touch.reset();
    }
    std::optional<engine::Vec2> mouse, touch;
};

TEST(MyJoystickScriptTest, ElementJumpsToWhereAClickOrTouchBegins) {
    testing::GameFixture fx;
    engine::Scene& scene = fx.NewScene();
    PointerHook pointer;
    fx.runtime.AddFrameHook(&pointer);
    engine::SceneObject* element = scene.CreateObject("Stick");
    element->AddComponent<MyJoystickScript>();
    // The z of 3 shows that a jump of the element also resets z to 0.
    element->SetLocalPosition({5, 5, 3});

    fx.Step();
    EXPECT_EQ(element->LocalPosition(), (engine::Vec3{5, 5, 3}));
    pointer.mouse = engine::Vec2{320, 180};
    fx.Step();
    EXPECT_EQ(element->LocalPosition(), (engine::Vec3{320, 180, 0}));
    fx.Step(3);  // held, not going down again
    EXPECT_EQ(element->LocalPosition(), (engine::Vec3{320, 180, 0}));
    pointer.touch = engine::Vec2{100, 50};
    fx.Step();
    EXPECT_EQ(element->LocalPosition(), (engine::Vec3{100, 50, 0}));
    // The runtime holds a plain pointer to the local hook, and fx, declared first, outlives it, so
    // it must be taken out before the test ends.
    fx.runtime.RemoveFrameHook(&pointer);
}

}  // namespace
}  // namespace game::testing
