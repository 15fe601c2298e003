#include "app/autoplay/menu_pilot.hpp"

namespace app {
namespace {

constexpr double kTapPause = 0.3;  // seconds between two taps: each panel answers first
constexpr int kLightWeapons = 4;
constexpr int kHeavyWeapons = 2;
constexpr const char* kCheck = "?";
constexpr int kVideosPerVisit = 2;  // the menu grants two rewarded videos a visit
constexpr double kVideoReload = 2;  // seconds from a video's end to the next one's offer

}  // namespace

std::vector<std::string> MenuPilot::ShopSteps() const {
    std::vector<std::string> steps;
    auto side = [&steps](const std::string& name, int weapons) {
        for (int i = 0; i < weapons; ++i) steps.push_back("ShopPanel/" + name + "/Left");
        for (int i = 0; i < weapons; ++i) {
            steps.push_back(kCheck + name);
            steps.push_back("ShopPanel/" + name + "/Right");
        }
    };
    side("Light", kLightWeapons);
    side("Heavy", kHeavyWeapons);
    steps.emplace_back("ShopPanel/CloseButton");
    return steps;
}

Controls MenuPilot::Decide(const WorldView& view, int& nextLevel) {
    Controls out;
    if (view.time - lastTapAt_ < kTapPause) return out;
    auto tap = [&](std::string_view suffix) {
        const std::string* path = view.FindButton(suffix);
        if (!path) return false;
        out.taps.push_back(*path);
        lastTapAt_ = view.time;
        return true;
    };
    if (!view.adCountdown.empty()) {
        if (view.adCountdown.rfind("ends in", 0) != 0) tap("AdScreen/AdCloseButton");
        videoSeenAt_ = view.time;
        return out;
    }
    // The next video takes a moment to load after one closes.
    if (view.time - videoSeenAt_ < kVideoReload) return out;
    if (tap("LanguageSelectPanel/Box/EnglishButton")) return out;
    if (tap("MorePanel/Box/OkButton")) {
        // That level is still locked: the one before it earns the khinkali.
        nextLevel = tried_ > 1 ? tried_ - 1 : 1;
        return out;
    }
    // The shop's offer of coins for a video, which comes when the coins fall short.
    if (view.HasButton("WatchAdPanel/Box/WatchButton")) {
        if (videos_ < kVideosPerVisit) {
            ++videos_;
            tap("WatchAdPanel/Box/WatchButton");
        } else {
            tap("WatchAdPanel/Box/CloseButton");
        }
        return out;
    }
    for (const char* ok :
         {"NoAdPanel/Box/OkButton", "AdsLimitPanel/Box/OkButton", "CreditsPanel/Box/CloseButton",
          "LanguagePanel/Box/CloseButton", "BuyConfirm/Box/Yes", "HeavyBuyConfirm/Box/Yes",
          "UpgradeConfirm/Box/Yes", "HeavyUpgradeConfirm/Box/Yes"}) {
        if (tap(ok)) return out;
    }
    if (view.Panel("ShopPanel")) {
        if (!shopOpened_) {
            shopOpened_ = true;
            shopDone_ = true;
            steps_ = ShopSteps();
            step_ = 0;
        }
        while (step_ < steps_.size()) {
            const std::string& s = steps_[step_++];
            if (s.rfind(kCheck, 0) != 0) {
                if (tap(s)) return out;
                continue;
            }
            std::string side = s.substr(1);
            float coins = view.LabelNumber("MenuWallet/CoinText");
            float price = view.LabelNumber("ShopPanel/" + side + "/PricePanel/PriceText");
            if (price < 0) continue;
            std::string buy = "ShopPanel/" + side + "/BuyPanel/BuyButton";
            if (coins < price && view.HasButton(buy)) {
                // Short: the shop offers coins for a video (two a visit); watch, look again.
                if (videos_ < kVideosPerVisit && tap(buy)) {
                    --step_;
                    return out;
                }
                continue;
            }
            if (tap(buy)) return out;
            // Upgrades only from what is left over once the dearest weapon could be paid for.
            if (coins - price >= savings_ &&
                tap("ShopPanel/" + side + "/UpgradePanel/UpgradeButton")) {
                return out;
            }
        }
        tap("ShopPanel/CloseButton");
        return out;
    }
    if (view.Panel("LevelSelectPanel")) {
        if (nextLevel < 1 || nextLevel > kLevels) nextLevel = 1;
        tried_ = nextLevel;
        const std::string card = "Level" + std::to_string(nextLevel);
        // A shut level shows its padlock instead, which answers with "collect more".
        if (!tap(card + "/PlayButton")) tap(card + "/Locked/LockedButton");
        return out;
    }
    if (!shopDone_ && tap("MainScreen/ShopButton")) return out;
    tap("MainScreen/PlayButton");
    return out;
}

}  // namespace app
