/*
 * Keeps recent frame work times and turns them, with the running scene, into the JSON text that
 * the page asks for. AddFrameWork overwrites a fixed ring of samples, and Json sorts a copy of it,
 * so a query leaves the ring untouched. Json then adds runtime, scene and widget details in that
 * order, stopping early where one is absent.
 */
#include "engine/platform/web/page_state.hpp"

#include <emscripten.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/render/view_mapping.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text_label.hpp"
#include "engine/ui/widget_system.hpp"

namespace engine {
namespace {

// An inactive object ends the descent, so its whole subtree goes uncounted; objects sharing a name
// add to one total.
void CountActive(const SceneObject& object, std::map<std::string, int>& counts) {
    if (!object.ActiveInHierarchy()) return;
    ++counts[object.Name()];
    for (const SceneObject* child : object.Children()) CountActive(*child, counts);
}

double Percentile(std::vector<double> sorted, double p) {
    if (sorted.empty()) return 0;
    const auto index = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)];
}

}  // namespace

PageState& PageState::Instance() {
    static PageState state;
    return state;
}

void PageState::AddFrameWork(double seconds) {
    // Once the window is full, the oldest sample is replaced: frame 600 lands in slot 0 again.
    work_[static_cast<std::size_t>(workCount_ % kWindow)] = seconds;
    ++workCount_;
}

std::string PageState::Json(const std::string& tag, const std::string& names) const {
    nlohmann::json out = nlohmann::json::object();
    out["running"] = runtime_ != nullptr;
    // Before the ring has filled, the slots past workCount_ are still zero and would drag the
    // percentiles down.
    const std::size_t kept = static_cast<std::size_t>(std::min<long long>(workCount_, kWindow));
    std::vector<double> work(work_.begin(), work_.begin() + static_cast<std::ptrdiff_t>(kept));
    std::sort(work.begin(), work.end());
    out["workFrames"] = kept;
    out["workP50Ms"] = Percentile(work, 0.50) * 1000;
    out["workP99Ms"] = Percentile(work, 0.99) * 1000;
    // Work times are still reported without a runtime; later keys are then missing, not null.
    if (!runtime_) return out.dump();
    out["frame"] = runtime_->GetTime().FrameCount();
    out["timeScale"] = runtime_->GetTime().TimeScale();
    const Scene* scene = runtime_->ActiveScene();
    if (!scene) return out.dump();
    out["scene"] = scene->Name();
    if (const SceneObject* tagged = tag.empty() ? nullptr : scene->FindByTag(tag)) {
        const Vec3 p = tagged->Position();
        out["tagged"] = {{"x", p.x}, {"y", p.y}};
    }
    std::map<std::string, int> counts;
    for (const SceneObject* root : scene->Roots()) CountActive(*root, counts);
    out["active"] = counts;
    nlohmann::json widgets = nlohmann::json::object();
    const WidgetSystem* system = scene->FindSystem<WidgetSystem>();
    // Fractions of the view (the page's canvas element, less the bars of a screen beyond
    // 4:3 or 21:9).
    const Vec2 canvas = CanvasSizeFor(runtime_->Input().ScreenSize());
    std::stringstream list(names);
    // Names are matched untrimmed, so a space after a comma becomes part of the name. Without a
    // widget system the result stays an empty object.
    for (std::string name; system && std::getline(list, name, ',');) {
        const SceneObject* object = scene->FindByName(name);
        const WidgetPlacement* placement = object ? system->PlacementOf(*object) : nullptr;
        if (!placement) continue;
        const Vec2 center = placement->rect.Center();
        const Vec2 size = placement->rect.Size();
        nlohmann::json& widget = widgets[name];
        // This assignment replaces the whole entry, so text and value must be added after it.
        // Canvas y runs upwards, hence the flip: a centre at 540 of 720 gives 0.25 from the top.
        widget = {{"x", center.x / canvas.x},
                  {"y", 1 - center.y / canvas.y},
                  {"w", size.x / canvas.x},
                  {"h", size.y / canvas.y}};
        if (const auto* label = object->GetComponent<TextLabel>()) widget["text"] = label->text;
        if (const auto* slider = object->GetComponent<Slider>()) widget["value"] = slider->value;
    }
    out["widgets"] = widgets;
    return out.dump();
}

}  // namespace engine

// The page reads the string before the next call replaces it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tw_page_state(const char* tag, const char* names) {
    // Static storage keeps the returned pointer valid after the function returns.
    static std::string last;
    last = engine::PageState::Instance().Json(tag ? tag : "", names ? names : "");
    return last.c_str();
}
