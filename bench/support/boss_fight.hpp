#pragma once

// A level's boss fight, set up the same way every run: the level loaded with the tutorial
// already seen, its own wave director moved on to the boss wave (the boss comes with the first
// spawn tick, beside that wave's one regular enemy), and the hero holding fire. Neither side
// may die while it is measured, so the fight (gunfire, hits, the boss's attacks, damage
// numbers, coins) goes on for as long as it is drawn. Frames are 1/60 s of game time whatever
// they take, so the same frames are drawn on every machine.

#include <memory>
#include <string>

#include "bench/support/game_options.hpp"
#include "bosses/boss_health.hpp"
#include "engine/audio/clip_library.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input_script.hpp"
#include "engine/platform/sdl/sdl_audio_device.hpp"
#include "engine/platform/sdl/sdl_platform.hpp"
#include "engine/ui/widget_system.hpp"
#include "level/enemy_spawner_script.hpp"
#include "player/player_health.hpp"

namespace bench {

struct FightCase {
    const char* level;
    const char* boss;  // the boss's root object
};

inline constexpr FightCase kFights[] = {
    {"Level01", "Boss1"},
    {"Level02", "BOSS2"},
    {"Level03", "Boss3"},
    {"Level04", "Boss4"},
};

class BossFight final : public engine::FrameHook {
  public:
    static constexpr float kFrame = 1.0f / 60;
    static constexpr int kBossWave = 10;
    /// Game seconds played before a fight counts as under way: the boss has come down and
    /// both sides have been shooting for a while.
    static constexpr float kLeadIn = 8;
    /// Metres between the hero and the boss he stops at.
    static constexpr float kStandOff = 4;

    /// Opens the platform as `options` say and plays the lead-in; null with `error` set when
    /// the platform cannot open (no display) or the level has no wave director.
    static std::unique_ptr<BossFight> Open(const FightCase& fight,
                                           const engine::SdlPlatformOptions& options,
                                           std::string* error) {
        std::unique_ptr<BossFight> f(new BossFight(fight));
        engine::log::SetEcho(false);
        f->platform = engine::SdlPlatform::Create(*f->runtime, options, error);
        if (!f->platform) return nullptr;
        f->runtime->AddFrameHook(&f->script);
        f->runtime->AddFrameHook(f.get());
        engine::Scene& scene = f->runtime->LoadScene(fight.level);
        auto* director = scene.FindComponent<game::EnemySpawnerScript>();
        if (!director) {
            if (error) *error = std::string(fight.level) + " has no wave director";
            return nullptr;
        }
        director->waveCounter = kBossWave;
        for (int i = 0; i < static_cast<int>(kLeadIn / kFrame); ++i) f->Frame();
        return f;
    }

    ~BossFight() override {
        if (platform) runtime->RemoveFrameHook(platform.get());
        runtime->RemoveFrameHook(&script);
        runtime->RemoveFrameHook(this);
        platform.reset();
        runtime.reset();
    }
    BossFight(const BossFight&) = delete;
    BossFight& operator=(const BossFight&) = delete;

    /// One frame: the simulation, the drawing and, with a window, presenting it.
    void Frame() { runtime->Frame(kFrame); }

    /// Whether the level's boss is in the scene.
    bool BossPresent() { return runtime->ActiveScene()->FindByName(fight_.boss) != nullptr; }

    void BeforeFrame(engine::Runtime& r) override {
        engine::Scene* scene = r.ActiveScene();
        if (!scene) return;
        engine::SceneObject* hero = scene->FindByName("Hero");
        engine::SceneObject* boss = scene->FindByName(fight_.boss);
        if (hero) {
            if (auto* health = hero->GetComponent<game::PlayerHealth>()) {
                health->health = static_cast<float>(health->maxHealth);
            }
        }
        if (boss) {
            if (auto* health = boss->GetComponent<game::BOSSHealth>()) {
                health->health = health->maxHealth;
            }
        }
        // The hero keeps the boss in sight, close enough for both to be on screen: he walks
        // toward it (so he faces it) and stops a few metres short.
        float move = 0;
        if (hero && boss) {
            const float dx = boss->Position().x - hero->Position().x;
            if (dx > kStandOff) move = 1;
            if (dx < -kStandOff) move = -1;
        }
        scene->System<engine::WidgetSystem>().SetJoystickValue(engine::InputScript::kMoveJoystick,
                                                               {move, 0});
    }

    // Members in the order they are made; the services outlive the runtime.
    std::unique_ptr<engine::AudioDevice> audio = engine::OpenAudioDevice(true);
    std::unique_ptr<engine::ClipLibrary> clips;
    std::unique_ptr<engine::Runtime> runtime;
    engine::InputScript script;
    std::unique_ptr<engine::SdlPlatform> platform;

  private:
    explicit BossFight(const FightCase& fight)
        : clips(std::make_unique<engine::ClipLibrary>(TW_ASSETS_DIR)),
          runtime(std::make_unique<engine::Runtime>(Options())),
          script(engine::InputScript::Parse(
              engine::Json::parse(R"([{"frame": 1, "press": "ShootButton"}])"), "fight")),
          fight_(fight) {
        runtime->Provide<engine::AudioDevice>(audio.get());
        runtime->Provide<engine::ClipLibrary>(clips.get());
        runtime->Settings().SetInt("tutCount", 0);
    }

    static engine::RuntimeOptions Options() {
        engine::RuntimeOptions options = GameOptions();
        options.dataDir.clear();  // settings in memory
        options.seed = 7;
        return options;
    }

    FightCase fight_;
};

}  // namespace bench
