// The window opens inside the display's usable area, in the shape it was asked for.
#include "engine/platform/sdl/window_fit.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(WindowFit, TheWindowFitsTheDisplayItOpensOn) {
    struct Case {
        WindowSize wanted;
        WindowSize usable;
        WindowSize opened;
    };
    const Case cases[] = {
        {{1280, 720}, {1920, 1040}, {1280, 720}},  // room enough: as asked
        {{1280, 720}, {1280, 720}, {1280, 720}},   // exactly the display
        {{1280, 720}, {720, 1280}, {720, 405}},    // an upright phone: as wide as it is
        {{1280, 720}, {1366, 705}, {1253, 705}},   // a laptop's height less its task bar
        {{1920, 1080}, {1024, 768}, {1024, 576}},  // both too large: the narrower side rules
        {{915, 412}, {800, 1280}, {800, 360}},     // the shape kept, rounded down
        {{1280, 720}, {0, 0}, {1280, 720}},        // a display that tells nothing
    };
    for (const Case& c : cases) {
        const WindowSize opened = FitWindow(c.wanted, c.usable);
        EXPECT_EQ(opened, c.opened)
            << c.wanted.width << "x" << c.wanted.height << " on " << c.usable.width << "x"
            << c.usable.height << ": " << opened.width << "x" << opened.height;
        EXPECT_LE(opened.width, c.usable.width > 0 ? c.usable.width : opened.width);
        EXPECT_LE(opened.height, c.usable.height > 0 ? c.usable.height : opened.height);
    }
}

}  // namespace
}  // namespace engine
