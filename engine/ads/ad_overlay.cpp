/*
 * Builds and runs the full-screen advertisement screen out of ordinary scene objects. Open creates
 * the object tree, hands caption, words, duration and callback to the component, and wires the
 * button back to Close by its operation name. From then on the frame tick lowers secondsLeft and
 * Refresh turns it into the countdown text. Close can come at any moment; the time still left
 * decides whether the callback hears true or false.
 */
#include "engine/ads/ad_overlay.hpp"

#include <cmath>

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/data/operation_call.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/text_label.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine {
namespace {

constexpr int kOverlaySortOrder = 1000;  // over every canvas of the game

UiRect& Place(SceneObject& o, Vec2 anchor, Vec2 size, Vec2 at = {}) {
    auto* rect = o.AddComponent<UiRect>();
    rect->anchor = anchor;
    rect->size = size;
    o.SetLocalPosition({at.x, at.y, 0});
    return *rect;
}

}  // namespace

void AdOverlay::Describe(Describer<AdOverlay>& d) {
    d.State("secondsLeft", &AdOverlay::secondsLeft);
    d.Operation("Close", &AdOverlay::Close);
}

AdOverlay& AdOverlay::Open(Scene& scene, std::string caption, float seconds,
                           std::function<void(bool)> onClosed, AdOverlayWords words) {
    SceneObject* root = scene.CreateObject("AdOverlay");
    root->AddComponent<Canvas>()->sortOrder = kOverlaySortOrder;
    SceneObject* screen = scene.CreateObject("AdScreen", root);
    UiRect& full = Place(*screen, {0, 0}, {0, 0});
    full.anchorMax = {1, 1};
    screen->AddComponent<UiImage>()->color = {0.04f, 0.04f, 0.06f, 0.96f};
    screen->AddComponent<Panel>();
    auto* overlay = root->AddComponent<AdOverlay>();
    // Caption, callback and words are moved into the overlay, so the code below reads the caption
    // and face back from it and not from the parameters.
    overlay->caption = std::move(caption);
    overlay->secondsLeft = seconds;
    overlay->onClosed = std::move(onClosed);
    overlay->words_ = std::move(words);
    const FontFace face = overlay->words_.face;

    SceneObject* title = scene.CreateObject("AdCaption", screen);
    Place(*title, {0.5f, 0.5f}, {900, 80}, {0, 60});
    auto* titleText = title->AddComponent<TextLabel>();
    titleText->text = overlay->caption;
    titleText->fontSize = 56;
    titleText->font = face;
    SceneObject* count = scene.CreateObject("AdCountdown", screen);
    Place(*count, {0.5f, 0.5f}, {900, 60}, {0, -20});
    overlay->countdown_ = count->AddComponent<TextLabel>();
    overlay->countdown_->fontSize = 34;
    overlay->countdown_->font = face;
    overlay->countdown_->color = {0.97f, 0.79f, 0.28f, 1};

    SceneObject* close = scene.CreateObject("AdCloseButton", screen);
    Place(*close, {1, 1}, {120, 64}, {-80, -50});
    close->AddComponent<UiImage>()->color = {0.9f, 0.9f, 0.9f, 1};
    auto* button = close->AddComponent<Button>();
    button->onClick = OperationCall::To(*overlay, "Close");
    SceneObject* x = scene.CreateObject("AdCloseText", close);
    Place(*x, {0.5f, 0.5f}, {110, 56});
    auto* xText = x->AddComponent<TextLabel>();
    xText->text = overlay->words_.close;
    xText->font = face;
    xText->fontSize = 28;
    xText->color = {0.1f, 0.1f, 0.1f, 1};
    // The Panel was added before its button existed, so the link is made only now.
    screen->GetComponent<Panel>()->cancelButton = close;
    // Fills the countdown label at once; otherwise it would wait for the first frame tick.
    overlay->Refresh();
    return *overlay;
}

void AdOverlay::FrameTick() {
    if (secondsLeft > 0) {
        secondsLeft = std::max(0.0f, secondsLeft - GetRuntime().GetTime().UnscaledDeltaTime());
    }
    Refresh();
}

void AdOverlay::Refresh() {
    if (!countdown_) return;
    // Rounded up, so 4.2 seconds reads 5 and 0.3 reads 1; a 0 is never shown, because at zero the
    // thanks take its place.
    countdown_->text =
        secondsLeft > 0 ? words_.endsIn + std::to_string(static_cast<int>(std::ceil(secondsLeft)))
                        : words_.thanks;
}

void AdOverlay::Close() {
    if (closed_) return;
    closed_ = true;
    // The handlers may load another scene; the overlay goes at the end of this frame.
    auto done = std::move(onClosed);
    GetScene().Destroy(&Object());
    // The count is still readable after Destroy, since removal waits for the end of the frame.
    // Closing with 2.5 seconds left passes false, at 0 true; an empty callback is skipped.
    if (done) done(secondsLeft <= 0);
}

}  // namespace engine
