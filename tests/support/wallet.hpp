#pragma once

// The menu's coin and khinkali counter as a test needs it: a ScoreMenu with the two labels it
// writes to, made in code where a test has no menu scene.
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/text_label.hpp"
#include "progression/score_menu.hpp"

namespace game::testing {

inline ScoreMenu* MakeWallet(engine::Scene& scene) {
    engine::SceneObject* wallet = scene.CreateObject("Wallet");
    auto* score = wallet->AddComponent<ScoreMenu>();
    score->khinkaliText =
        scene.CreateObject("KhinkaliCount", wallet)->AddComponent<engine::TextLabel>();
    score->coinText = scene.CreateObject("CoinCount", wallet)->AddComponent<engine::TextLabel>();
    return score;
}

}  // namespace game::testing
