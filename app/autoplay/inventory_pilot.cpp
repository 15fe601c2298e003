#include "app/autoplay/inventory_pilot.hpp"

#include <string>

#include "player/weapon_table.hpp"

namespace app {
namespace {

constexpr double kTapPause = 0.3;  // seconds between two taps: the panel redraws first
constexpr const char* kOpen = "Canvas/InventoryButton";
constexpr const char* kLeft = "InventoryPanel/Box/Light/Left";
constexpr const char* kRight = "InventoryPanel/Box/Light/Right";
constexpr const char* kSelect = "InventoryPanel/Box/Light/SelectButton";
constexpr const char* kLevelText = "InventoryPanel/Box/Light/LevelText";
constexpr const char* kNotBoughtOk = "NotBoughtPanel/Box/OkButton";

}  // namespace

int InventoryPilot::RankOf(const std::string& id) {
    for (int rank = 0; rank < kWeapons; ++rank) {
        const int index = kBestFirst[static_cast<std::size_t>(rank)];
        if (id == game::kWeaponTable[index].key) return rank;
    }
    return kWeapons;
}

bool InventoryPilot::Decide(const WorldView& view, Controls& out) {
    if (phase_ == Phase::Open && RankOf(view.heldWeapon) == 0) phase_ = Phase::Done;
    if (phase_ == Phase::Done) return false;
    bool shown = view.Panel("InventoryPanel");
    if (view.time - lastTapAt_ < kTapPause) return shown;
    auto tap = [&](std::string_view suffix) {
        const std::string* path = view.FindButton(suffix);
        if (!path) return false;
        out.taps.push_back(*path);
        lastTapAt_ = view.time;
        ++steps_;
        return true;
    };
    auto next = [&](Phase phase) {
        phase_ = phase;
        steps_ = 0;
    };
    if (phase_ == Phase::Open) {
        if (!tap(kOpen)) return false;  // not in the house between waves
        next(Phase::ToFirst);
        return true;
    }
    // The wave came and shut the inventory, or it never opened: try again at the next visit
    // of the house.
    if (!shown) {
        if (phase_ != Phase::Select) next(Phase::Open);
        if (phase_ == Phase::Select) next(Phase::Done);
        return false;
    }
    switch (phase_) {
        case Phase::ToFirst:
            if (steps_ < kWeapons - 1) {
                tap(kLeft);
            } else {
                next(Phase::Read);
            }
            break;
        case Phase::Read: {
            // steps_ counts the Right taps made so far: the row shown is that one.
            const auto& labels = view.labels;
            bool bought = false;
            for (const auto& [path, text] : labels) {
                // Either language's line (below the pair) shows the level.
                if (path.find(kLevelText) != std::string::npos) {
                    bought = text.find_first_of("0123456789") != std::string::npos;
                }
            }
            bought_[static_cast<std::size_t>(steps_)] = bought;
            if (steps_ < kWeapons - 1) {
                tap(kRight);
                break;
            }
            // The best bought one, if it beats what the hero holds.
            for (int rank = 0; rank < RankOf(view.heldWeapon); ++rank) {
                int index = kBestFirst[static_cast<std::size_t>(rank)];
                if (bought_[static_cast<std::size_t>(index)]) {
                    best_ = index;
                    break;
                }
            }
            next(best_ < 0 ? Phase::Done : Phase::ToBest);
            if (best_ < 0) tap("InventoryPanel/Box/CloseButton");
            break;
        }
        case Phase::ToBest:
            if (steps_ < kWeapons - 1 - best_) {
                tap(kLeft);
            } else {
                next(Phase::Select);
            }
            break;
        case Phase::Select:
            if (tap(kNotBoughtOk)) break;
            if (steps_ == 0) {
                tap(kSelect);
            } else {
                tap("InventoryPanel/Box/CloseButton");
                next(Phase::Done);
            }
            break;
        case Phase::Open:
        case Phase::Done:
            break;
    }
    return true;
}

}  // namespace app
