// Searches, re-parenting, transforms and reclaiming of spawned copies.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/data/load_error.hpp"
#include "tests/engine/core/recorder.hpp"

namespace engine::testing {
namespace {

// runtime has to stay declared before scene, which is a reference initialised from it. The
// reference is not rebound when a test loads another scene, so such a test has to use
// runtime.ActiveScene(). Component types are registered in SetUp, after the empty scene exists and
// before a test body adds or loads any.
class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override { RegisterTestComponents(); }
    engine::Runtime runtime{FixtureOptions()};
    engine::Scene& scene = runtime.CreateEmptyScene("Test");
};

void ExpectNear(engine::Vec3 a, engine::Vec3 b) {
    // An absolute tolerance, since placements that pass through a rotation carry float rounding.
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// The hidden object and its child come before their visible rivals in the hierarchy, so a search
// that ignored activity would return them and fail. The child itself is never switched off: its
// parent being inactive is enough to hide it.
TEST_F(SceneTest, SearchesSkipInactiveObjectsAndTheirChildren) {
    engine::SceneObject* hidden = scene.CreateObject("Hidden");
    hidden->SetTag("Player");
    hidden->AddComponent<Recorder>();
    engine::SceneObject* child = scene.CreateObject("Enemies", hidden);
    engine::SceneObject* visible = scene.CreateObject("Enemies");
    visible->SetTag("Player");
    hidden->SetActive(false);

    EXPECT_EQ(scene.FindByName("Enemies"), visible);
    EXPECT_EQ(scene.FindByTag("Player"), visible);
    EXPECT_EQ(scene.FindComponent<Recorder>(), nullptr);
    EXPECT_EQ(scene.FindByName("Hidden"), nullptr);
    hidden->SetActive(true);
    EXPECT_EQ(scene.FindByName("Enemies"), child);  // hierarchy order: the first root's child
    EXPECT_NE(scene.FindComponent<Recorder>(), nullptr);
}

// Readers gather several kinds in this one walk instead of one search per kind; it must see
// what the searches see, in the same order.
TEST_F(SceneTest, OneWalkOverActiveComponentsSeesWhatTheSearchesSee) {
    engine::SceneObject* first = scene.CreateObject("First");
    engine::SceneObject* hidden = scene.CreateObject("Hidden");
    engine::SceneObject* under = scene.CreateObject("Under", hidden);
    engine::SceneObject* last = scene.CreateObject("Last");
    // Components are added in another order than the objects stand in, so a walk that followed the
    // order of adding would differ from the hierarchy order.
    for (engine::SceneObject* o : {last, under, first, hidden}) o->AddComponent<Recorder>();
    last->AddComponent<Recorder>();
    auto walk = [&] {
        std::vector<engine::Component*> seen;
        scene.ForEachActiveComponent([&](engine::Component* c) { seen.push_back(c); });
        return seen;
    };
    hidden->SetActive(false);
    // First has one Recorder and Last two, which makes 3; Hidden and Under add one each once they
    // are active again, which makes 5.
    EXPECT_EQ(walk().size(), 3u);
    EXPECT_EQ(walk(), scene.FindComponents<engine::Component>());
    hidden->SetActive(true);
    EXPECT_EQ(walk().size(), 5u);
    EXPECT_EQ(walk(), scene.FindComponents<engine::Component>());
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPlacement) {
    engine::SceneObject* parent = scene.CreateObject("Parent");
    parent->SetLocalPosition({3, 1, 0});
    parent->SetLocalRotation(90);
    parent->SetLocalScale({-2, 1, 1});
    engine::SceneObject* thing = scene.CreateObject("Thing");
    thing->SetLocalPosition({5, 5, 0});
    thing->SetLocalRotation(10);

    // The local placement is worked out anew so that the world one stays. By hand, with scale
    // applied before rotation: the offset from the parent is (5, 5) - (3, 1) = (2, 4), turning it
    // back by 90 degrees gives (4, -2), and dividing by the scale (-2, 1) gives the local position
    // (-2, -2).
    thing->SetParent(parent);
    ExpectNear(thing->Position(), {5, 5, 0});
    EXPECT_NEAR(thing->Rotation(), 10, 1e-4f);
    EXPECT_NEAR(thing->LossyScale().x, 1, 1e-4f);

    thing->SetParent(nullptr);
    ExpectNear(thing->Position(), {5, 5, 0});
    // An object that loses its parent goes to the end of the roots.
    EXPECT_EQ(scene.Roots().back(), thing);
}

TEST_F(SceneTest, MirroredParentMirrorsChildPositionButNotReportedRotation) {
    engine::SceneObject* hero = scene.CreateObject("Hero");
    engine::SceneObject* arm = scene.CreateObject("Arm", hero);
    arm->SetLocalPosition({1, 0.5f, 0});
    arm->SetLocalRotation(30);
    hero->SetLocalScale({-1, 1, 1});
    // The parent's scale of -1 turns the local x of 1 into -1. The rotation is still reported as
    // 30; the flip shows in Mirrors() instead.
    ExpectNear(arm->Position(), {-1, 0.5f, 0});
    EXPECT_NEAR(arm->Rotation(), 30, 1e-4f);
    EXPECT_TRUE(arm->WorldTransform().Mirrors());
}

TEST_F(SceneTest, ReclaimedSpawnedCopyReadsNullThroughItsRef) {
    const engine::Template& shot = runtime.GetTemplate("Shot");
    engine::Ref<engine::SceneObject> copy = scene.Spawn(shot, {2, 0});
    // Refs rather than plain pointers, because both are read after the objects behind them are
    // gone. A Ref turns false then; a plain pointer would dangle.
    engine::Ref<Recorder> part = copy->GetComponent<Recorder>();
    runtime.Frame(kFrame);
    EXPECT_TRUE(copy);
    // Nothing calls Destroy here: for a spawned copy, being switched off is enough for the next
    // end of frame to reclaim it.
    copy->SetActive(false);
    EXPECT_TRUE(copy);  // still there until the end of the frame
    runtime.Frame(kFrame);
    EXPECT_FALSE(copy);
    EXPECT_FALSE(part);
    // Zero shows that the copy's child was reclaimed along with its root.
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneTest, SpawnPlacesTheRootAndResolvesReferencesInsideTheCopy) {
    const engine::Template& shot = runtime.GetTemplate("Shot");
    engine::SceneObject* a = scene.Spawn(shot, {1, 1}, 90);
    engine::SceneObject* b = scene.Spawn(shot, {-4, 0});
    ExpectNear(a->Position(), {1, 1, 0});
    EXPECT_FLOAT_EQ(a->Rotation(), 90);
    // Each copy's target has to be its own Tip. Checking two copies shows that the reference is
    // resolved per copy and not once for the template.
    EXPECT_EQ(a->GetComponent<Recorder>()->target.Get(), a->FindChild("Tip"));
    EXPECT_EQ(b->GetComponent<Recorder>()->target.Get(), b->FindChild("Tip"));
    // Tip stands at local (0.5, 0). Turned by 90 degrees that is (0, 0.5), and added to the root
    // at (1, 1) it gives (1, 1.5).
    ExpectNear(a->FindChild("Tip")->Position(), {1, 1.5f, 0});
}

TEST_F(SceneTest, DestroyWaitsForTheEndOfTheFrameAndTakesChildren) {
    engine::SceneObject* parent = scene.CreateObject("P");
    engine::Ref<engine::SceneObject> child = scene.CreateObject("C", parent);
    // Only the parent is named; the child has to go with it, and it stays readable until the frame
    // ends.
    scene.Destroy(parent);
    EXPECT_TRUE(child);
    runtime.Frame(kFrame);
    EXPECT_FALSE(child);
    EXPECT_TRUE(scene.Roots().empty());
}

TEST_F(SceneTest, LoadedSceneSetsEveryKindOfField) {
    runtime.LoadScene("Lifecycle");
    engine::Scene& loaded = *runtime.ActiveScene();
    auto& b = *loaded.FindByName("B")->GetComponent<Recorder>();
    auto& a = *loaded.FindByName("A")->GetComponent<Recorder>();
    EXPECT_EQ(b.number, 7);
    EXPECT_FLOAT_EQ(b.speed, 2.5f);
    EXPECT_TRUE(b.flag);
    EXPECT_EQ(b.point, (engine::Vec2{3, 4}));
    // The alpha is 128 steps of 255, about 0.502 and not exactly a half.
    EXPECT_NEAR(b.color.a, 128 / 255.0f, 1e-6f);
    // A mask holds one bit per layer: layers 9 and 16 give 512 + 65536 = 66048.
    EXPECT_EQ(b.mask.bits, (1u << 9) | (1u << 16));
    EXPECT_EQ(b.values, (std::vector<float>{1, 2.5f}));
    EXPECT_EQ(b.prefab, &runtime.GetTemplate("Shot"));
    EXPECT_EQ(loaded.FindByName("B")->Layer(), 9);
    EXPECT_EQ(a.partner.Get(), &b);
    EXPECT_EQ(a.target.Get(), loaded.FindByName("Child"));
}

TEST_F(SceneTest, OperationsAreCalledByName) {
    engine::SceneObject* o = scene.CreateObject("O");
    auto* r = o->AddComponent<Recorder>();
    EXPECT_TRUE(engine::InvokeOperation(runtime.Registry(), *o, "Add", 4));
    EXPECT_EQ(r->number, 4);
    // An unknown name is answered with false, not with an exception.
    EXPECT_FALSE(engine::InvokeOperation(runtime.Registry(), *o, "NoSuchOperation"));
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(SceneTest, OperationsTakeATemplateNamedInData) {
    // A button's call names the template in the file; an animation event names it as a string.
    engine::Json objects = engine::Json::parse(R"([
        {"name": "O", "components": [
            {"type": "Recorder", "call": {"target": "O", "operation": "Choose", "arg": "Shot"}}]}
    ])");
    // Compile looks up component types in the registry and named templates in the store, so both
    // have to be set first.
    engine::CompileContext ctx;
    ctx.registry = &runtime.Registry();
    ctx.templates = &runtime.Templates();
    engine::Blueprint blueprint = engine::Blueprint::Compile(objects, "inline", ctx);
    // Build makes the objects and its result goes straight to FinishBuilding; the objects are
    // searched only after that.
    scene.FinishBuilding(blueprint.Build(scene, nullptr));
    engine::SceneObject* o = scene.FindByName("O");
    auto* r = o->GetComponent<Recorder>();
    ASSERT_TRUE(r->call.Invoke());
    EXPECT_EQ(r->prefab, &runtime.GetTemplate("Shot"));

    // Cleared so that the value left by the first call cannot pass for the result of the second.
    r->prefab = nullptr;
    EXPECT_TRUE(engine::InvokeOperation(runtime.Registry(), *o, "Choose", std::string("Shot")));
    EXPECT_EQ(r->prefab, &runtime.GetTemplate("Shot"));

    engine::LogCapture log;
    // True means that the operation was found and called. The unknown template reaches it as null,
    // which clears prefab, and one line is logged.
    EXPECT_TRUE(engine::InvokeOperation(runtime.Registry(), *o, "Choose", std::string("Nothing")));
    EXPECT_EQ(r->prefab, nullptr);
    EXPECT_EQ(log.Count("no template named 'Nothing' for an operation of 'O'"), 1);
}

TEST(PlacedTemplate, CopiesKeepTheirInnerReferencesUnderTheirOwnPaths) {
    RegisterTestComponents();
    engine::Runtime runtime{FixtureOptions()};
    engine::Scene& scene = runtime.CreateEmptyScene("Test");
    // The first copy is renamed to ShotA and put under Holder, so from outside its tip is
    // 'Holder/ShotA/Tip'. Inside, the template's own references still have to find that same tip.
    engine::Json objects = engine::Json::parse(R"([
        {"name": "Holder", "children": [{"template": "Shot", "name": "ShotA", "position": [3, 0]}]},
        {"template": "Shot"},
        {"name": "User", "components": [{"type": "Recorder", "target": "Holder/ShotA/Tip"}]}
    ])");
    engine::CompileContext ctx;
    ctx.registry = &engine::ComponentRegistry::Global();
    ctx.templates = &runtime.Templates();
    engine::Blueprint blueprint = engine::Blueprint::Compile(objects, "inline", ctx);
    scene.FinishBuilding(blueprint.Build(scene, nullptr));

    engine::SceneObject* a = scene.FindByName("ShotA");
    engine::SceneObject* b = scene.Roots()[1];
    EXPECT_EQ(a->GetComponent<Recorder>()->target.Get(), a->FindChild("Tip"));
    EXPECT_EQ(b->GetComponent<Recorder>()->target.Get(), b->FindChild("Tip"));
    EXPECT_EQ(scene.FindByName("User")->GetComponent<Recorder>()->target.Get(),
              a->FindChild("Tip"));
    EXPECT_FLOAT_EQ(a->Position().x, 3);

    // A placement cannot bring children of its own; even an empty list is refused.
    engine::Json bad = engine::Json::parse(R"([{"template": "Shot", "children": []}])");
    EXPECT_THROW(engine::Blueprint::Compile(bad, "inline", ctx), engine::LoadError);
}

TEST(PlacedTemplate, OverridesReachTemplatesPlacedInsideAndTheOutermostWins) {
    RegisterTestComponents();
    engine::Runtime runtime{FixtureOptions()};
    engine::Scene& scene = runtime.CreateEmptyScene("Test");
    // Launcher places a Shot inside itself and already overrides it, which gives two layers:
    // number 1 and label 'inner' here, number 2 from the objects below.
    runtime.Templates().Add("Launcher",
                            engine::Json::parse(R"({"object": {"name": "L", "children": [
        {"template": "Shot", "overrides": {"Shot": {"Recorder": {"number": 1, "label": "inner"}}}}]}})"));
    // Override keys go by the names inside the template, so they start with L even though the copy
    // is placed as Left.
    engine::Json objects = engine::Json::parse(R"([
        {"template": "Launcher", "name": "Left", "overrides": {
            "L/Shot": {"Recorder": {"number": 2}},
            "L/Shot/Tip": {"position": [1, 0], "active": false}}},
        {"template": "Launcher"}
    ])");
    engine::CompileContext ctx;
    ctx.registry = &engine::ComponentRegistry::Global();
    ctx.templates = &runtime.Templates();
    scene.FinishBuilding(engine::Blueprint::Compile(objects, "inline", ctx).Build(scene, nullptr));

    engine::SceneObject* left = scene.Roots()[0]->FindChild("Shot");
    engine::SceneObject* plain = scene.Roots()[1]->FindChild("Shot");
    auto* r = left->GetComponent<Recorder>();
    // Layers are merged field by field: number is 2 from the outer one, while label keeps what the
    // inner one set.
    EXPECT_EQ(r->number, 2);
    EXPECT_EQ(r->label, "inner");
    EXPECT_EQ(r->target.Get(), left->FindChild("Tip"));
    EXPECT_FLOAT_EQ(left->FindChild("Tip")->LocalPosition().x, 1);
    EXPECT_FALSE(left->FindChild("Tip")->ActiveSelf());
    // The second placement has no overrides in the file, so the first one's must not show in it.
    EXPECT_EQ(plain->GetComponent<Recorder>()->number, 1);
    EXPECT_FLOAT_EQ(plain->FindChild("Tip")->LocalPosition().x, 0.5f);
}

TEST(PlacedTemplate, ATemplatePlacedInsideAnotherIsWiredByTheOuterTemplatesPaths) {
    // The outer template points the inner copy at one of its own objects through the
    // placement's overrides (a template is compiled on its own too, so it cannot name what is
    // outside it); each placed copy of the outer template wires its own. The inner template's
    // paths still name its own objects first.
    RegisterTestComponents();
    engine::Runtime runtime{FixtureOptions()};
    engine::Scene& scene = runtime.CreateEmptyScene("Test");
    runtime.Templates().Add("Launcher", engine::Json::parse(R"({"object": {"name": "L",
        "children": [{"name": "Sight"},
                     {"template": "Shot", "overrides": {"Shot": {"Recorder": {"target": "L/Sight"}}}},
                     {"template": "Shot", "name": "Plain"}]}})"));
    engine::Json objects = engine::Json::parse(R"([
        {"name": "Holder", "children": [{"template": "Launcher", "name": "Left"},
                                        {"template": "Launcher", "name": "Right"}]}
    ])");
    engine::CompileContext ctx;
    ctx.registry = &engine::ComponentRegistry::Global();
    ctx.templates = &runtime.Templates();
    scene.FinishBuilding(engine::Blueprint::Compile(objects, "inline", ctx).Build(scene, nullptr));

    // Both placements are checked, since a reference resolved just once would leave both sides
    // aimed at one Sight.
    for (const char* side : {"Left", "Right"}) {
        SCOPED_TRACE(side);
        engine::SceneObject* launcher = scene.FindByName("Holder")->FindChild(side);
        ASSERT_NE(launcher, nullptr);
        engine::SceneObject* sight = launcher->FindChild("Sight");
        EXPECT_EQ(launcher->FindChild("Shot")->GetComponent<Recorder>()->target.Get(), sight);
        engine::SceneObject* plain = launcher->FindChild("Plain");
        EXPECT_EQ(plain->GetComponent<Recorder>()->target.Get(), plain->FindChild("Tip"));
    }
    // Outside every placement of the outer template its paths name nothing.
    engine::Json outside = engine::Json::parse(
        R"([{"name": "U", "components": [{"type": "Recorder", "target": "L/Sight"}]}])");
    EXPECT_THROW(engine::Blueprint::Compile(outside, "inline", ctx), engine::LoadError);
}

// Pair (fixtures) holds three objects: Left refers to Right, Right to the placed Shot's tip.
TEST(PlacedTemplate, SeveralObjectsJoinTheFileInTheirPlaceAndKeepTheirReferences) {
    RegisterTestComponents();
    engine::Runtime runtime{FixtureOptions()};
    engine::Scene& scene = runtime.CreateEmptyScene("Test");
    // References cross the placement both ways: an override points Left at the file's Before, and
    // After points at Hand inside the placed Right.
    engine::Json objects = engine::Json::parse(R"([
        {"name": "Before"},
        {"template": "Pair", "overrides": {
            "Left": {"Recorder": {"target": "Before"}},
            "Shot": {"Recorder": {"number": 7}},
            "Right/Hand": {"position": [2, 0]}}},
        {"name": "After", "components": [{"type": "Recorder", "target": "Right/Hand"}]}
    ])");
    engine::CompileContext ctx;
    ctx.registry = &engine::ComponentRegistry::Global();
    ctx.templates = &runtime.Templates();
    scene.FinishBuilding(engine::Blueprint::Compile(objects, "inline", ctx).Build(scene, nullptr));

    std::vector<std::string> names;
    for (const engine::SceneObject* root : scene.Roots()) names.push_back(root->Name());
    // The three roots of Pair take the place of its one entry, between Before and After.
    EXPECT_EQ(names, (std::vector<std::string>{"Before", "Left", "Shot", "Right", "After"}));
    engine::SceneObject* shot = scene.FindByName("Shot");
    engine::SceneObject* hand = scene.FindByName("Right")->FindChild("Hand");
    auto* left = scene.FindByName("Left")->GetComponent<Recorder>();
    auto* right = scene.FindByName("Right")->GetComponent<Recorder>();
    EXPECT_EQ(left->partner.Get(), right);
    EXPECT_EQ(left->target.Get(), scene.FindByName("Before"));
    // Not overridden, so it keeps the link made inside Pair.
    EXPECT_EQ(right->target.Get(), shot->FindChild("Tip"));
    EXPECT_EQ(shot->GetComponent<Recorder>()->number, 7);  // the file's override wins
    EXPECT_EQ(shot->GetComponent<Recorder>()->label, "inner");
    EXPECT_FLOAT_EQ(hand->LocalPosition().x, 2);
    EXPECT_EQ(scene.FindByName("After")->GetComponent<Recorder>()->target.Get(), hand);
}

TEST(PlacedTemplate, SeveralObjectsArePlacedAtTheTopOnlyAndTheirOverridesStayInside) {
    RegisterTestComponents();
    engine::Runtime runtime{FixtureOptions()};
    engine::CompileContext ctx;
    ctx.registry = &engine::ComponentRegistry::Global();
    ctx.templates = &runtime.Templates();
    struct Case {
        const char* objects;
        const char* message;
    };
    // An override naming the file's own object, before or after the placement, is refused
    // rather than applied to it.
    const Case cases[] = {
        {R"([{"name": "Holder", "children": [{"template": "Pair"}]}])",
         "inline: object 'Holder/': field 'template': template 'Pair' holds several objects: it "
         "is placed at the top of a file"},
        {R"([{"template": "Pair", "position": [1, 0]}])",
         "inline: field 'position': template 'Pair' holds several objects: it takes only "
         "overrides"},
        {R"([{"template": "Pair", "overrides": {"Middle": {"active": false}}}])",
         "inline: field 'overrides': no object 'Middle' in template 'Pair'"},
        {R"([{"name": "Mine"}, {"template": "Pair", "overrides": {"Mine": {"active": false}}}])",
         "inline: field 'overrides': no object 'Mine' in template 'Pair'"},
        {R"([{"template": "Pair", "overrides": {"Mine": {"active": false}}}, {"name": "Mine"}])",
         "inline: field 'overrides': no object 'Mine' in template 'Pair'"},
        {R"([{"template": "Pair", "overrides": {"Left": {"Recorder": {"nmber": 1}}}}])",
         "inline: object 'Left': field 'nmber': unknown field of Recorder"},
    };
    // Compile has to throw for each row. A row that does not is noted with ADD_FAILURE, which
    // unlike FAIL does not leave the function, so the remaining rows still run.
    for (const Case& c : cases) {
        try {
            engine::Blueprint::Compile(engine::Json::parse(c.objects), "inline", ctx);
            ADD_FAILURE() << "no error for " << c.objects;
        } catch (const engine::LoadError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.objects;
        }
    }
    try {
        // The same name that a file may place is refused here, since a spawn hands back one root
        // and Pair has three.
        runtime.Templates().Get("Pair");
        ADD_FAILURE() << "a template of several objects was compiled for spawning";
    } catch (const engine::LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("is placed by a file ({\"template\": \"Pair\"}), "
                                             "not spawned"),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(SceneTest, WorkingStateReadsByNameThroughTheRegistry) {
    engine::SceneObject* thing = scene.CreateObject("Thing");
    auto* recorder = thing->AddComponent<Recorder>();
    recorder->physicsTicks = 7;
    recorder->target = thing;
    // The type is found from the live component, and its readState is then given the same
    // component.
    const engine::ComponentType* type = engine::ComponentRegistry::Global().TypeOf(*recorder);
    ASSERT_NE(type, nullptr);
    auto state = type->readState(*recorder);
    // Entries come in the order Describe lists them: physicsTicks, then target_state. A number is
    // read as a number, a reference as the name of its object.
    ASSERT_EQ(state.size(), 2u);
    EXPECT_EQ(state[0].first, "physicsTicks");
    EXPECT_EQ(state[0].second, 7);
    EXPECT_EQ(state[1].second, "Thing");
    EXPECT_TRUE(type->hasState("physicsTicks"));
    // State and fields are told apart by name, in line with data that sets physicsTicks being
    // refused as working state.
    EXPECT_FALSE(type->hasField("physicsTicks"));
}

}  // namespace
}  // namespace engine::testing
