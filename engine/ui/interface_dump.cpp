#include "engine/ui/interface_dump.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/camera/camera.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text_label.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/widget_system.hpp"

namespace engine {
namespace {

// What one object shows: its widgets by kind (null where it has none).
struct Shown {
    SceneObject* object = nullptr;
    const WidgetPlacement* place = nullptr;
    Widget* image = nullptr;
    TextLabel* label = nullptr;
    Widget* button = nullptr;
    Widget* slider = nullptr;
    Widget* joystick = nullptr;
    Widget* panel = nullptr;
    const TextLabel* text = nullptr;  // its own label, or a button's first one below it
};

const char* KindName(const Shown& s) {
    if (s.button) return "button";
    if (s.slider) return "slider";
    if (s.joystick) return "joystick";
    if (s.panel) return "panel";
    if (s.label) return "text";
    return "image";
}

std::string PathOf(const SceneObject& object) {
    std::vector<const SceneObject*> up;
    for (const SceneObject* o = &object; o; o = o->Parent()) up.push_back(o);
    std::string path;
    for (auto o = up.rbegin(); o != up.rend(); ++o) {
        if (!path.empty()) path += '/';
        path += (*o)->Name();
    }
    return path;
}

nlohmann::ordered_json LanguageOf(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        if (o->Tag() == "English" || o->Tag() == "Georgian") return o->Tag();
    }
    return nullptr;
}

// Two decimals: enough for pixels, and the file stays readable.
double Rounded(float v) {
    return std::round(static_cast<double>(v) * 100) / 100;
}

// World-space texts draw before the whole interface, by their sorting layer and order.
bool InWorld(const Shown& s) {
    return s.label && s.label->worldSpace;
}

// Draw order: the canvas's sort layer, then hierarchy order, a backdrop before a text.
std::tuple<bool, int, int, int> DrawKey(const Shown& s) {
    if (InWorld(s)) return {false, s.label->sortingLayer, s.label->sortingOrder, s.place->order};
    const int slot = s.image || !s.label ? 0 : 2;
    return {true, s.place->layer, WidgetPlacement::SortOrder(s.place->order, slot), 0};
}

// The box of a text's letters as the renderer places them: the line block centred on the
// item's point vertically, and left, centred or right of it by the alignment.
nlohmann::ordered_json TextRect(const TextItem& item, Vec2 anchor, float pixelsPerUnit,
                                const TextMeasure& measure) {
    const long pixelSize = std::lround(item.size * pixelsPerUnit);
    if (!measure || item.text.empty() || pixelSize <= 0) return nullptr;
    const Vec2 size = measure(item.text, item.face, static_cast<int>(std::min(pixelSize, 400L)));
    float left = anchor.x;
    if (item.align == TextAlign::Center) left -= size.x / 2;
    if (item.align == TextAlign::Right) left -= size.x;
    return {Rounded(left), Rounded(anchor.y - size.y / 2), Rounded(size.x), Rounded(size.y)};
}

}  // namespace

nlohmann::ordered_json DumpInterface(Scene& scene, Vec2 outputSize, const ViewRect& view,
                                     const TextMeasure& measure) {
    nlohmann::ordered_json doc;
    doc["screen"] = {std::lround(outputSize.x), std::lround(outputSize.y)};
    doc["widgets"] = nlohmann::ordered_json::array();
    WidgetSystem* widgets = scene.FindSystem<WidgetSystem>();
    if (!widgets) return doc;

    std::vector<Shown> shown;
    std::unordered_map<const SceneObject*, std::size_t> index;
    for (const WidgetMember& m : widgets->Members()) {
        const WidgetPlacement* place = widgets->PlacementOf(*m.object);
        // Not in an interface tree (a damage number in the world), or hidden with the
        // on-screen controls while a gamepad plays.
        if (!place || (widgets->GamepadInUse() && place->hideWithGamepad)) continue;
        if (m.kind == WidgetKind::Canvas || m.kind == WidgetKind::Rect) continue;
        if (m.kind == WidgetKind::Label && static_cast<TextLabel*>(m.widget)->text.empty()) {
            continue;
        }
        auto [it, added] = index.try_emplace(m.object, shown.size());
        if (added) shown.push_back({.object = m.object, .place = place});
        Shown& s = shown[it->second];
        switch (m.kind) {
            case WidgetKind::Image:
                s.image = m.widget;
                break;
            case WidgetKind::Label:
                s.label = static_cast<TextLabel*>(m.widget);
                s.text = s.label;
                break;
            case WidgetKind::Button:
                s.button = m.widget;
                break;
            case WidgetKind::Slider:
                s.slider = m.widget;
                break;
            case WidgetKind::Joystick:
                s.joystick = m.widget;
                break;
            case WidgetKind::Panel:
                s.panel = m.widget;
                break;
            default:
                break;
        }
    }
    std::stable_sort(shown.begin(), shown.end(),
                     [](const Shown& a, const Shown& b) { return DrawKey(a) < DrawKey(b); });
    index.clear();
    for (std::size_t i = 0; i < shown.size(); ++i) index[shown[i].object] = i;
    // A button's text: the first in draw order on it or below it.
    for (const Shown& s : shown) {
        if (!s.label) continue;
        for (const SceneObject* o = s.object; o; o = o->Parent()) {
            auto it = index.find(o);
            if (it == index.end() || !shown[it->second].button) continue;
            if (!shown[it->second].text) shown[it->second].text = s.label;
            break;
        }
    }

    const Affine2D toOutput = CanvasToOutput(view);
    const float pixelsPerCanvas = static_cast<float>(view.height) / kCanvasHeight;
    const Camera* camera = Camera::Main(scene);
    const Affine2D worldToOutput =
        camera ? WorldToOutput(camera->Center(), camera->orthographicSize, view) : Affine2D{};
    for (const Shown& s : shown) {
        nlohmann::ordered_json entry;
        entry["path"] = PathOf(*s.object);
        entry["kind"] = KindName(s);
        Vec2 topLeft;
        Vec2 size;
        if (InWorld(s)) {
            topLeft = worldToOutput.Apply(s.label->ItemOn({}).position);
        } else {
            topLeft = toOutput.Apply({s.place->rect.min.x, s.place->rect.max.y});
            size = s.place->rect.Size() * pixelsPerCanvas;
        }
        entry["rect"] = {Rounded(topLeft.x), Rounded(topLeft.y), Rounded(size.x), Rounded(size.y)};
        entry["text"] = s.text ? nlohmann::ordered_json(s.text->text) : nullptr;
        if (!s.text) {
            entry["fontSize"] = nullptr;
        } else if (s.text->worldSpace) {
            entry["fontSize"] = Rounded(s.text->ItemOn({}).size * std::fabs(worldToOutput.d));
        } else {
            entry["fontSize"] = Rounded(s.text->ItemOn({}).size * pixelsPerCanvas);
        }
        entry["language"] = LanguageOf(*s.object);
        // Filled in below, once `interactable` is known: the key comes last.
        nlohmann::ordered_json letters = nullptr;
        if (s.label && InWorld(s)) {
            const TextItem item = s.label->ItemOn({});
            letters = TextRect(item, worldToOutput.Apply(item.position), std::fabs(worldToOutput.d),
                               measure);
        } else if (s.label) {
            const TextItem item = s.label->ItemOn(s.place->rect);
            letters = TextRect(item, toOutput.Apply(item.position), pixelsPerCanvas, measure);
        }
        Widget* touchable = s.button ? s.button : s.joystick;
        bool interactable = false;
        if (touchable && !InWorld(s)) {
            interactable = widgets->HitTest(s.place->rect.Center()) == touchable;
        }
        entry["interactable"] = interactable;
        entry["textRect"] = std::move(letters);
        // How see-through a picture is drawn (the controls' opacity setting), 0..1.
        const auto* image = static_cast<const UiImage*>(s.image);
        entry["opacity"] = image ? nlohmann::ordered_json(Rounded(image->DrawnColor().a)) : nullptr;
        doc["widgets"].push_back(std::move(entry));
    }
    return doc;
}

}  // namespace engine
