#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/view_mapping.hpp"

namespace engine {

class Scene;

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
/// `textRect` is where a text's letters are, [x, y, w, h] like `rect`, when a TextMeasure
/// is given (null without one, and for entries that are no text themselves): a label's box
/// is often wider than its words, so two texts overlap where these do. World-space texts
/// get theirs too.
///
/// A TextMeasure gives the size a text is drawn at, output pixels (its widest line, the
/// height of its lines), for letters `pixelSize` output pixels tall; the platform's font
/// knows it.
using TextMeasure = std::function<Vec2(std::string_view text, FontFace face, int pixelSize)>;
nlohmann::ordered_json DumpInterface(Scene& scene, Vec2 outputSize, const ViewRect& view,
                                     const TextMeasure& measure = {});

}  // namespace engine
