/*
 * Keeps the tally of coins and carried khinkali and brings it to the screen by polling: FrameTick
 * rewrites the label texts from the current numbers, so code that changes a count need not touch a
 * label. The banked amount belongs to KhinkaliBank, looked up on activation, with khinkaliCounter
 * as the local fallback. Reminder and its delayed routine share canRemind as their gate.
 */
#include "player/player_score.hpp"

#include <string>

#include "engine/core/scene.hpp"
#include "engine/ui/number_format.hpp"
#include "player/khinkali_bank.hpp"
#include "shared/panels.hpp"

namespace game {
namespace {

constexpr float kRemindAt = 10;  // carried khinkali that bring the reminder up
constexpr float kReminderSeconds = 5;

// Null when the object is missing or holds no label; Write then skips that counter.
engine::TextLabel* LabelOf(engine::Scene& scene, const char* objectName) {
    engine::SceneObject* object = scene.FindByName(objectName);
    return object ? object->GetComponentInChildren<engine::TextLabel>() : nullptr;
}

void Write(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

void PlayerScore::Describe(engine::Describer<PlayerScore>& d) {
    d.Field("levelCompletePanel", &PlayerScore::levelCompletePanel);
    d.Field("CKhinkaliText", &PlayerScore::CKhinkaliText);
    d.Field("CcoinText", &PlayerScore::CcoinText);
    d.Field("diePanel", &PlayerScore::diePanel);
    d.Field("DkhinkaliText", &PlayerScore::DkhinkaliText);
    d.Field("DcoinText", &PlayerScore::DcoinText);
    d.Field("reminder", &PlayerScore::reminder);
    d.State("khinkali", &PlayerScore::khinkali);
    d.State("coin", &PlayerScore::coin);
    d.State("canRemind", &PlayerScore::canRemind);
    d.State("khinkaliCounter", &PlayerScore::khinkaliCounter);
    d.Operation("DoubleUp", &PlayerScore::DoubleUp);
}

void PlayerScore::OnActivate() {
    houseScript = GetScene().FindComponent<KhinkaliBank>();
    KhinkaliText = LabelOf(GetScene(), "KhinkaliCount");
    coinText = LabelOf(GetScene(), "CoinCount");
}

void PlayerScore::OnStart() {
    canRemind = true;
    khinkali = 0;
    coin = 0;
}

void PlayerScore::FrameTick() {
    Reminder();
    Write(KhinkaliText, engine::FormatGeneral(khinkali));
    Write(coinText, engine::FormatGeneral(coin));
    // Refreshed on each tick while a panel is shown, so a DoubleUp made with it open appears there
    // too.
    if (IsShown(levelCompletePanel)) {
        Write(CKhinkaliText, "+ " + engine::FormatGeneral(Delivered()));
        Write(CcoinText, "+ " + engine::FormatGeneral(coin));
    }
    if (IsShown(diePanel)) {
        Write(DkhinkaliText, "+ " + engine::FormatGeneral(Delivered()));
        Write(DcoinText, "+ " + engine::FormatGeneral(coin));
    }
}

void PlayerScore::Reminder() {
    // Once closed, the gate reopens only at zero carried: 12, 3, 10 stays silent, while 12, 0, 10
    // reminds again.
    if (khinkali == 0) canRemind = true;
    if (khinkali >= kRemindAt && canRemind) {
        SetShown(reminder, true);
        StartRoutine(DisableReminder());
    }
}

// Started on every frame tick of the reminder's first showing; the first one to end hides
// the reminder and closes the gate, so it goes 5 s after it first appeared.
engine::Routine PlayerScore::DisableReminder() {
    co_await engine::Wait(kReminderSeconds);
    SetShown(reminder, false);
    canRemind = false;
}

void PlayerScore::DoubleUp() {
    coin *= 2;
    if (houseScript) {
        houseScript->khinkaliCounter *= 2;
        // Copied after the doubling rather than doubled itself, so both counters agree even if
        // this one lagged: 6 in the house gives 12 in both.
        khinkaliCounter = houseScript->khinkaliCounter;
    } else {
        khinkaliCounter *= 2;
    }
}

// The house's live count wins; the local copy is read only while houseScript is null.
float PlayerScore::Delivered() const {
    return houseScript ? houseScript->khinkaliCounter : khinkaliCounter;
}

}  // namespace game
