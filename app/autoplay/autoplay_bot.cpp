#include "app/autoplay/autoplay_bot.hpp"

#include <algorithm>
#include <cstdlib>

#include "app/autoplay/world_view.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input_script.hpp"
#include "engine/ui/widget_system.hpp"

namespace app {
namespace {

// Time is counted, not measured: a pilot's pause of 0.3 seconds is about 18 frames at whatever
// rate the game really runs.
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kSettleFrames = 10;

constexpr const char* kFire = "ShootButton";
constexpr const char* kHeavyFire = "ShootButtonLeft";
constexpr const char* kJump = "JumpButton";
constexpr const char* kSlide = "SlideButton";

}  // namespace

void AutoplayBot::BeforeFrame(engine::Runtime& runtime) {
    engine::Scene* scene = runtime.ActiveScene();
    if (!scene) return;
    double time = static_cast<double>(frames_++) * kFrameSeconds;
    engine::SceneObject* first = scene->Roots().empty() ? nullptr : scene->Roots().front();
    if (sceneMark_.Get() != first) {
        sceneMark_ = first;
        // Once the bot has been in the menu it plays the game as a player does: a death
        // with no revive left sends it back to the shop, then into the same level.
        if (scene->Name() == "Menu") level_.SetBackToMenuAfterDeath(true);
        level_.Reset();
        menu_.Reset();
        heldFire_.clear();
        heldJump_ = heldSlide_ = false;
        engine::Log("Autoplay: " + scene->Name());
        sceneFrames_ = 0;
    }
    // A new scene's panels show for a frame before their owners hide them: look once it
    // has settled.
    if (sceneFrames_++ < kSettleFrames) return;
    WorldView view = LookAt(*scene, time);
    Controls controls;
    if (view.hasHero) {
        controls = level_.Decide(view);
        // The level's number is its scene's ("Level03" is 3): the next one comes after it,
        // or the same one again after a death.
        const int number =
            std::atoi(view.scene.c_str() + std::min<std::size_t>(5, view.scene.size()));
        if (number > 0 && level_.Finished()) nextLevel_ = number % MenuPilot::kLevels + 1;
        if (number > 0 && level_.DiedOut()) nextLevel_ = number;
    } else {
        controls = menu_.Decide(view, nextLevel_);
    }
    // Buttons that went away (a panel over them, the hero's death) were let go of.
    if (!heldFire_.empty() && !view.HasButton("Controllers/" + heldFire_)) heldFire_.clear();
    if (heldJump_ && !view.HasButton("Controllers/JumpButton")) heldJump_ = false;
    if (heldSlide_ && !view.HasButton("Controllers/SlideButton")) heldSlide_ = false;
    Press(runtime, controls);
}

void AutoplayBot::Press(engine::Runtime& runtime, const Controls& controls) {
    engine::Scene& scene = *runtime.ActiveScene();
    auto& widgets = scene.System<engine::WidgetSystem>();
    widgets.SetJoystickValue(engine::InputScript::kMoveJoystick, {controls.move, 0});
    widgets.SetJoystickValue(engine::InputScript::kAimJoystick, controls.aim);

    std::string fire;
    if (controls.fire) fire = widgets.FindButton(kHeavyFire) ? kHeavyFire : kFire;
    // On a change of weapon the old button is released before the new one is pressed. A button not
    // found is stored as "", so the press is tried again next frame.
    if (fire != heldFire_) {
        if (!heldFire_.empty()) widgets.ReleaseWidget(heldFire_);
        if (!fire.empty() && widgets.FindButton(fire)) widgets.PressWidget(fire);
        heldFire_ = widgets.FindButton(fire) ? fire : "";
    }
    auto hold = [&](const char* name, bool want, bool& held) {
        if (want == held) return;
        // Leaves held false, so a missing button is looked for again next frame.
        if (want && !widgets.FindButton(name)) return;
        if (want) {
            widgets.PressWidget(name);
        } else {
            widgets.ReleaseWidget(name);
        }
        held = want;
    };
    hold(kJump, controls.jump, heldJump_);
    hold(kSlide, controls.slide, heldSlide_);
    // By the whole object path: the menus repeat names ("PlayButton", "Left", "Yes").
    for (const std::string& path : controls.taps) {
        engine::Log("Autoplay: tap " + path);
        widgets.TapWidget(path);
    }
}

}  // namespace app
