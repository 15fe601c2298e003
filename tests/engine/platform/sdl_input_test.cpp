// The window's mouse and fingers as InputState sees them: view pixels on a barred HiDPI
// window, the first finger or the mouse as the pointer, taps that begin and end in one frame.
#include "engine/platform/sdl/sdl_input.hpp"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

struct SdlInputTest : ::testing::Test {
    SdlInputTest() {
        // A 1000 x 1000 window on a screen of two pixels per point: bars above and below.
        input.SetMapping(FitView(2000, 2000), {2, 2}, {2000, 2000});
        NextFrame();
    }
    void NextFrame() {
        state.BeginFrame();
        input.BeginEvents(state);
    }
    const Touch* TouchWithId(int id) const {
        for (const Touch& t : state.Touches()) {
            if (t.id == id) return &t;
        }
        return nullptr;
    }

    SdlInput input;
    InputState state;
};

TEST_F(SdlInputTest, TheMouseIsInViewPixelsFromTheViewsBottomLeft) {
    // The view is 2000 x 1500 output pixels (4:3) from row 250 down.
    input.MouseMoved({500, 500}, state);
    EXPECT_EQ(state.PointerPosition(), (Vec2{1000, 750}));
    EXPECT_FALSE(state.PointerHeld());
    input.MouseButton(true, {10, 870}, state);  // near the view's bottom left
    EXPECT_TRUE(state.PointerDown());
    EXPECT_EQ(state.PointerPosition(), (Vec2{20, 10}));
    EXPECT_TRUE(state.Touches().empty()) << "the mouse is the pointer, not a touch";
    NextFrame();
    input.MouseButton(false, {10, 870}, state);
    EXPECT_TRUE(state.PointerUp());
}

TEST_F(SdlInputTest, FingersAreTouchesAndTheFirstOneIsThePointer) {
    input.FingerDown(77, {0.5f, 0.5f}, state);
    input.FingerDown(78, {0.25f, 0.5f}, state);
    ASSERT_EQ(state.Touches().size(), 2u);
    const int first = state.Touches()[0].id;
    const int second = state.Touches()[1].id;
    EXPECT_NE(first, second);
    EXPECT_EQ(state.Touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(state.Touches()[0].position, (Vec2{1000, 750}));
    EXPECT_TRUE(state.PointerDown());
    EXPECT_EQ(state.PointerPosition(), (Vec2{1000, 750}));

    NextFrame();
    EXPECT_EQ(TouchWithId(first)->phase, TouchPhase::Stationary);
    input.FingerMoved(78, {0.3f, 0.5f}, state);
    EXPECT_EQ(TouchWithId(second)->phase, TouchPhase::Moved);
    EXPECT_EQ(TouchWithId(second)->position, (Vec2{600, 750}));
    EXPECT_EQ(state.PointerPosition(), (Vec2{1000, 750})) << "only the first finger points";

    NextFrame();
    input.FingerUp(77, {0.5f, 0.6f}, state);
    EXPECT_EQ(TouchWithId(first)->phase, TouchPhase::Ended);
    EXPECT_TRUE(state.PointerUp());
    NextFrame();
    EXPECT_EQ(TouchWithId(first), nullptr);
    input.FingerMoved(78, {0.35f, 0.5f}, state);
    EXPECT_FALSE(state.PointerHeld()) << "the second finger does not take over the pointer";
}

TEST_F(SdlInputTest, ATapWithinOneFrameBeginsNowAndEndsInTheNext) {
    input.FingerDown(5, {0.5f, 0.5f}, state);
    input.FingerUp(5, {0.5f, 0.5f}, state);
    ASSERT_EQ(state.Touches().size(), 1u);
    EXPECT_EQ(state.Touches()[0].phase, TouchPhase::Began);
    EXPECT_TRUE(state.PointerDown());
    NextFrame();
    ASSERT_EQ(state.Touches().size(), 1u);
    EXPECT_EQ(state.Touches()[0].phase, TouchPhase::Ended);
    NextFrame();
    EXPECT_TRUE(state.Touches().empty());
}

TEST_F(SdlInputTest, AFingerWhileTheMouseIsHeldLeavesThePointerToTheMouse) {
    input.MouseButton(true, {500, 500}, state);
    input.FingerDown(9, {0.1f, 0.5f}, state);
    input.MouseMoved({600, 500}, state);
    EXPECT_EQ(state.PointerPosition(), (Vec2{1200, 750}));
    EXPECT_EQ(state.Touches().size(), 1u);
}

TEST_F(SdlInputTest, LettingGoOfEverythingEndsFingersKeysAndThePointer) {
    state.SetKey(Key::A, true);
    input.FingerDown(1, {0.5f, 0.5f}, state);
    NextFrame();
    input.ReleaseAll(state);
    EXPECT_FALSE(state.GetKey(Key::A));
    EXPECT_TRUE(state.GetKeyUp(Key::A));
    EXPECT_FALSE(state.PointerHeld());
    EXPECT_EQ(state.Touches()[0].phase, TouchPhase::Ended);
    input.FingerUp(1, {0.5f, 0.5f}, state);  // the late lift of a forgotten finger is ignored
    NextFrame();
    EXPECT_TRUE(state.Touches().empty());
}

}  // namespace
}  // namespace engine::testing
