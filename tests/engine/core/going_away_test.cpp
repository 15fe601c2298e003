// The platform's word that the program is going away reaches the handlers of the active
// scene that could act now: on active objects, enabled.
#include <gtest/gtest.h>

#include "engine/core/app_going_away.hpp"
#include "engine/core/log.hpp"
#include "tests/engine/core/recorder.hpp"

namespace engine::testing {
namespace {

class KeepsSomething : public Component, public AppGoingAwayHandler {
  public:
    int told = 0;
    void OnAppGoingAway() override { ++told; }
};

TEST(GoingAway, ReachesTheEnabledHandlersOnActiveObjectsOnly) {
    Runtime runtime{FixtureOptions()};
    Scene& scene = runtime.CreateEmptyScene("Test");
    auto* active = scene.CreateObject("Active")->AddComponent<KeepsSomething>();
    SceneObject* hidden = scene.CreateObject("Hidden");
    auto* underHidden = scene.CreateObject("Under", hidden)->AddComponent<KeepsSomething>();
    hidden->SetActive(false);
    auto* disabled = scene.CreateObject("Disabled")->AddComponent<KeepsSomething>();
    disabled->SetEnabled(false);
    scene.CreateObject("Other")->AddComponent<Recorder>();

    LogCapture log;
    runtime.NotifyAppGoingAway("page hidden");
    EXPECT_EQ(active->told, 1);
    EXPECT_EQ(underHidden->told, 0);
    EXPECT_EQ(disabled->told, 0);
    EXPECT_EQ(log.Count("Going away: page hidden"), 1);
}

}  // namespace
}  // namespace engine::testing
