// The drawing of a frame asks every active, enabled component that draws, in attach order;
// the scene keeps that list as components come, go, and are turned off and on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/draw_list.hpp"

namespace engine::testing {
namespace {

// Draws one text item that says its tag.
class Tagged : public Component, public Drawable {
  public:
    std::string tag;
    void Draw(DrawList& list) const override {
        TextItem text;
        text.text = tag;
        list.AddText(DrawSpace::World, 0, 0, text);
    }
};

// A component that does not draw, between those that do.
class Silent : public Component {};

std::vector<std::string> Drawn(const Scene& scene) {
    DrawList list;
    CollectDrawables(scene, list);
    std::vector<std::string> tags;
    for (const DrawItem& item : list.Items()) tags.push_back(item.text.text);
    return tags;
}

using Tags = std::vector<std::string>;

TEST(DrawCollection, FollowsComponentsAsTheyComeGoAndAreTurnedOffAndOn) {
    Runtime runtime;
    Scene& scene = runtime.CreateEmptyScene("Test");
    auto add = [&](SceneObject* on, const char* tag) {
        auto* t = on->AddComponent<Tagged>();
        t->tag = tag;
        return t;
    };
    SceneObject* first = scene.CreateObject("First");
    SceneObject* second = scene.CreateObject("Second", first);
    Tagged* a = add(first, "a");
    second->AddComponent<Silent>();
    add(second, "b");
    // One made without AddComponent's knowledge of its class draws all the same.
    auto loose = std::make_unique<Tagged>();
    loose->tag = "c";
    first->Attach(std::move(loose));
    EXPECT_EQ(Drawn(scene), (Tags{"a", "b", "c"}));

    struct Step {
        const char* change;
        std::function<void()> apply;
        Tags drawn;
    };
    SceneObject* third = nullptr;
    const Step steps[] = {
        {"a disabled", [&] { a->SetEnabled(false); }, Tags{"b", "c"}},
        {"a enabled", [&] { a->SetEnabled(true); }, Tags{"a", "b", "c"}},
        {"its child hidden", [&] { second->SetActive(false); }, Tags{"a", "c"}},
        {"and shown", [&] { second->SetActive(true); }, Tags{"a", "b", "c"}},
        {"a later one added",
         [&] {
             third = scene.CreateObject("Third");
             add(third, "d");
         },
         Tags{"a", "b", "c", "d"}},
        {"the child destroyed", [&] { scene.Destroy(second); }, Tags{"a", "c", "d"}},
        {"all hidden", [&] { first->SetActive(false); }, Tags{"d"}},
    };
    for (const Step& step : steps) {
        step.apply();
        scene.EndFrame();  // destroys, and closes the gaps left in the lists
        EXPECT_EQ(Drawn(scene), step.drawn) << step.change;
    }
}

}  // namespace
}  // namespace engine::testing
