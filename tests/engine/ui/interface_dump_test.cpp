// The interface as a list for tests: what is shown, where in output pixels, in draw order,
// its text, size and language, and whether a touch would take it.
#include "engine/ui/interface_dump.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/view_mapping.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/text_label.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "tests/engine/ui/ui_rig.hpp"

namespace engine::testing {
namespace {

using engine::Vec2;
using Json = nlohmann::ordered_json;

// A menu on a canvas: a backdrop, two buttons (the second under a shown panel), a hidden
// panel, a text without words, a text tagged Georgian inside a tagged group.
class InterfaceDump : public ::testing::Test {
  public:  // the table's cases change the fixture
    void SetUp() override {
        RegisterComponents();
        Build();
    }

    // Positions are canvas pixels from the canvas's bottom left for the canvas's children,
    // from the parent's centre below them.
    void Build() {
        scene = &runtime.CreateEmptyScene("Test");
        engine::SceneObject* canvas = scene->CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        Image(Element("Backdrop", canvas, {640, 360}, {1280, 720}));
        engine::SceneObject* play = Element("PlayButton", canvas, {200, 550}, {100, 50});
        Image(play);
        play->AddComponent<engine::Button>();
        engine::SceneObject* label = Element("Label", play, {0, 0}, {100, 50});
        label->SetTag("English");
        Label(label, "Play", 30);
        engine::SceneObject* shop = Element("ShopButton", canvas, {900, 200}, {100, 50});
        Image(shop);
        shop->GetComponent<engine::UiImage>()->color.a = 0.25f;
        shop->AddComponent<engine::Button>();
        engine::SceneObject* hidden = Element("HiddenPanel", canvas, {640, 360}, {400, 300});
        hidden->AddComponent<engine::Panel>();
        Label(Element("HiddenText", hidden, {0, 0}, {100, 50}), "Gone", 20);
        hidden->SetActive(false);
        modal = Element("Modal", canvas, {900, 200}, {300, 200});
        Image(modal);
        modal->AddComponent<engine::Panel>();
        engine::SceneObject* group = scene->CreateObject("Georgian", modal);
        group->SetTag("Georgian");
        Label(Element("Question", group, {0, 40}, {200, 40}), "kitkhva", 24);
        Label(Element("Blank", modal, {0, -40}, {200, 40}), "", 24);
        runtime.Frame(kFrame);
    }

    engine::SceneObject* Element(const char* name, engine::SceneObject* parent, Vec2 at,
                                 Vec2 size) {
        engine::SceneObject* o = scene->CreateObject(name, parent);
        auto* rect = o->AddComponent<engine::UiRect>();
        rect->size = size;
        rect->anchor = parent->GetComponent<engine::Canvas>() ? Vec2{0, 0} : Vec2{0.5f, 0.5f};
        o->SetLocalPosition({at.x, at.y, 0});
        return o;
    }
    static void Image(engine::SceneObject* o) { o->AddComponent<engine::UiImage>(); }
    static void Label(engine::SceneObject* o, const char* text, float size) {
        auto* label = o->AddComponent<engine::TextLabel>();
        label->text = text;
        label->fontSize = size;
    }
    // A 740 x 360 output whose platform draws a 16:9 view of 640 x 360 in it, a 50-pixel
    // bar on each side: half a canvas pixel a pixel (the runtime's screen, 1280 x 720, is
    // 16:9 too).
    Json Dump(const engine::TextMeasure& measure = {}) {
        return engine::DumpInterface(*scene, {740, 360}, engine::ViewRect{50, 0, 640, 360},
                                     measure);
    }
    engine::Button& ButtonOf(const char* name) {
        return *scene->FindByName(name)->GetComponent<engine::Button>();
    }

    engine::Runtime runtime{UiFixtureOptions()};
    engine::Scene* scene = nullptr;
    engine::SceneObject* modal = nullptr;
};

const Json* Find(const Json& dump, const std::string& path) {
    for (const Json& w : dump["widgets"]) {
        if (w["path"] == path) return &w;
    }
    return nullptr;
}

TEST_F(InterfaceDump, ListsWhatIsShownInDrawOrderWithPixelRectsTextsAndLanguages) {
    const Json dump = Dump();
    EXPECT_EQ(dump["screen"], Json::parse("[740, 360]"));
    std::vector<std::string> paths;
    for (const Json& w : dump["widgets"]) {
        paths.push_back(w["path"]);
        EXPECT_EQ(w.size(), 9u) << w.dump();
        for (const char* key : {"path", "kind", "rect", "text", "fontSize", "language",
                                "interactable", "textRect", "opacity"}) {
            EXPECT_TRUE(w.contains(key)) << key << " in " << w.dump();
        }
    }
    // No hidden panel, no empty text, no canvas or bare rect; children over their parents.
    const std::vector<std::string> drawn = {
        "Canvas/Backdrop",   "Canvas/PlayButton", "Canvas/PlayButton/Label",
        "Canvas/ShopButton", "Canvas/Modal",      "Canvas/Modal/Georgian/Question",
    };
    EXPECT_EQ(paths, drawn);

    const Json& play = *Find(dump, "Canvas/PlayButton");
    EXPECT_EQ(play["kind"], "button");
    // Canvas (150..250, 525..575), y up → output x 50 + 75, top 360 - 287.5.
    EXPECT_EQ(play["rect"], Json::parse("[125, 72.5, 50, 25]"));
    EXPECT_EQ(play["text"], "Play") << "a button's text is its label's";
    EXPECT_EQ(play["fontSize"], 15);
    EXPECT_EQ(play["language"], nullptr) << "the tag is on the label, not on the button";
    EXPECT_EQ(play["interactable"], true);
    EXPECT_EQ(play["opacity"], 1);

    const Json& label = *Find(dump, "Canvas/PlayButton/Label");
    EXPECT_EQ(label["kind"], "text");
    EXPECT_EQ(label["language"], "English");
    EXPECT_EQ(label["interactable"], false);
    EXPECT_EQ(label["opacity"], nullptr) << "a text without a picture";

    const Json& question = *Find(dump, "Canvas/Modal/Georgian/Question");
    EXPECT_EQ(question["language"], "Georgian") << "from the tagged group above it";
    EXPECT_EQ(question["fontSize"], 12);
    EXPECT_EQ(Find(dump, "Canvas/Backdrop")->at("rect"), Json::parse("[50, 0, 640, 360]"));
    EXPECT_EQ(Find(dump, "Canvas/Backdrop")->at("kind"), "image");
    EXPECT_EQ(Find(dump, "Canvas/Backdrop")->at("text"), nullptr);
    EXPECT_EQ(Find(dump, "Canvas/Modal")->at("kind"), "panel");
    EXPECT_EQ(Find(dump, "Canvas/ShopButton")->at("opacity"), 0.25) << "its picture's alpha";
}

// Where the letters are, by the font's measure: the label's box is wider than its word.
TEST_F(InterfaceDump, TextsTellWhereTheirLettersAreWhenTheFontCanMeasureThem) {
    // Half a letter height a letter, one letter height a line.
    const auto measure = [](std::string_view text, engine::FontFace, int pixelSize) {
        return Vec2{static_cast<float>(text.size()) * static_cast<float>(pixelSize) / 2,
                    static_cast<float>(pixelSize)};
    };
    EXPECT_EQ(Find(Dump(), "Canvas/PlayButton/Label")->at("textRect"), nullptr) << "no font";
    const Json dump = Dump(measure);
    // "Play" at 15 px, centred on the box's middle (output 150, 85): 30 x 15.
    EXPECT_EQ(Find(dump, "Canvas/PlayButton/Label")->at("textRect"),
              Json::parse("[135, 77.5, 30, 15]"));
    // "kitkhva" at 12 px: 42 x 12.
    const Json& question = Find(dump, "Canvas/Modal/Georgian/Question")->at("textRect");
    EXPECT_EQ(question[2], 42);
    EXPECT_EQ(question[3], 12);
    EXPECT_EQ(Find(dump, "Canvas/PlayButton")->at("textRect"), nullptr)
        << "a button's letters are its label's";
    EXPECT_EQ(Find(dump, "Canvas/Backdrop")->at("textRect"), nullptr);
}

// Given a measure, a text tells where its letters stand: centred on its box vertically, at
// its box's left, middle or right by its alignment, measured at the output's pixel size.
TEST_F(InterfaceDump, AMeasuredTextStandsInItsBoxByItsAlignment) {
    struct Case {
        engine::TextAlign align;
        const char* textRect;
    };
    // "Play" at 15 output pixels: 4 letters of 10 pixels, one line of 15, in the box
    // [125, 72.5, 50, 25].
    const Case cases[] = {{engine::TextAlign::Left, "[125, 77.5, 40, 15]"},
                          {engine::TextAlign::Center, "[130, 77.5, 40, 15]"},
                          {engine::TextAlign::Right, "[135, 77.5, 40, 15]"}};
    std::vector<int> sizesAsked;
    auto measure = [&sizesAsked](std::string_view text, engine::FontFace, int pixels) {
        sizesAsked.push_back(pixels);
        return Vec2{10.0f * static_cast<float>(text.size()), static_cast<float>(pixels)};
    };
    auto& label = *scene->FindByName("Label")->GetComponent<engine::TextLabel>();
    for (const Case& c : cases) {
        label.alignment = c.align;
        const Json dump = Dump(measure);
        const Json& text = *Find(dump, "Canvas/PlayButton/Label");
        EXPECT_EQ(text["textRect"], Json::parse(c.textRect)) << c.textRect;
        EXPECT_EQ(text["rect"], Json::parse("[125, 72.5, 50, 25]")) << "the box stays the box";
    }
    EXPECT_EQ(sizesAsked.front(), 15);
}

TEST_F(InterfaceDump, AButtonIsInteractableOnlyWhenATouchWouldTakeIt) {
    struct Case {
        const char* what;
        std::function<void(InterfaceDump&)> change;
        bool shop;  // whether the shop button (under the panel) takes a touch
        bool play;
    };
    const Case cases[] = {
        {"under a shown panel", [](InterfaceDump&) {}, false, true},
        {"the panel hidden", [](InterfaceDump& t) { t.modal->SetActive(false); }, true, true},
        {"a panel that lets touches through",
         [](InterfaceDump& t) { t.modal->GetComponent<engine::Panel>()->blocksTouches = false; },
         true, true},
        {"a button turned off",
         [](InterfaceDump& t) { t.ButtonOf("PlayButton").interactable = false; }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build();
        c.change(*this);
        runtime.Frame(kFrame);
        const Json dump = Dump();
        EXPECT_EQ(Find(dump, "Canvas/ShopButton")->at("interactable"), c.shop);
        EXPECT_EQ(Find(dump, "Canvas/PlayButton")->at("interactable"), c.play);
        EXPECT_EQ(Find(dump, "Canvas/Modal") != nullptr, modal->ActiveInHierarchy());
    }
}

}  // namespace
}  // namespace engine::testing
