#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/view_mapping.hpp"

namespace engine {

class Scene;

/// The width and height in output pixels of `text` drawn in `face` at `pixelSize`.
using TextMeasure = std::function<Vec2(std::string_view text, FontFace face, int pixelSize)>;

/// The interface a scene shows now, for tests that look at screens without reading pixels:
///
///     {"screen": [w, h], "widgets": [{"path": "Canvas/ShopPanel/BuyButton", "kind": "button",
///      "rect": [x, y, w, h], "text": "Buy", "fontSize": 34, "language": "English",
///      "interactable": true}, ...]}
///
/// One entry per object that draws on the interface or takes touches (an image, a text, a
/// button, a slider, a joystick, a panel), in the order they are drawn. It is read from the
/// widget system's own layout of the last pass, so it works whether or not a frame was
/// drawn. Rects and font sizes are in output pixels (origin at the top left, y down; x, y
/// is the rect's top-left corner). `kind` names the object's most telling widget (button,
/// slider, joystick, panel, text, image); a button's `text` is its first text, on it or
/// below it. `language` is the tag ("English" or "Georgian") of the object or of its
/// nearest tagged ancestor, null when there is none. `interactable`: a finger landing on
/// the middle of it now would take it (WidgetSystem::HitTest), so a button under a shown
/// panel is not. A text standing in the world (a banner under the canvas) gets a rect of
/// no size at the point it is centred on.
///
/// Given `measure`, each text on the interface also gets "textRect": where its letters stand
/// as the output draws them ([x, y, w, h], output pixels), so a test can tell a text that runs
/// out of its box or over another text; "rect" stays the label's box.
nlohmann::ordered_json DumpInterface(Scene& scene, Vec2 outputSize, const ViewRect& view,
                                     const TextMeasure& measure = {});

}  // namespace engine
