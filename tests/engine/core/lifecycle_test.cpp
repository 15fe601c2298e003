// The order of lifecycle calls, recorded and compared.
#include <gtest/gtest.h>

#include "tests/engine/core/recorder.hpp"

namespace engine::testing {
namespace {

using Strings = std::vector<std::string>;

// Gives each test a new runtime, but the call list is shared by the whole test program, so SetUp
// has to empty it or the calls of an earlier test would show up in the comparisons.
class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterTestComponents();
        Calls().clear();
    }
    engine::Runtime runtime{FixtureOptions()};

    // Needs an active scene and an object that FindByName can see; neither lookup is checked for
    // null. An inactive object such as "Sleeper" is not found this way, while "Off" is, because
    // only its component is disabled.
    Recorder& RecorderOf(const std::string& name) {
        return *runtime.ActiveScene()->FindByName(name)->GetComponent<Recorder>();
    }
    // Frame 1 of 1/60 s holds no physics step; frame 2 holds one.
    // Frames 3 to 6 hold one step each, frame 7 none again (0.02 s steps in 1/60 s frames).
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(kFrame);
    }
};

TEST_F(LifecycleTest, LoadedSceneCreatesActivatesThenStartsBeforeFirstTick) {
    runtime.LoadScene("Lifecycle");
    // A parent is created and activated before its child is created. "Off" has a disabled
    // component, so it gets OnCreate without OnActivate, and the inactive "Sleeper" gets no call
    // at all.
    EXPECT_EQ(Calls(), (Strings{"A.OnCreate", "A.OnActivate", "Child.OnCreate", "Child.OnActivate",
                                "B.OnCreate", "B.OnActivate", "Off.OnCreate"}));
    Calls().clear();
    RunFrames(2);
    // The list spans both frames: starts and first frame ticks come from frame 1, the physics
    // ticks from frame 2. The frame ticks of frame 2 are missing because Recorder notes only the
    // first tick of each kind.
    EXPECT_EQ(Calls(),
              (Strings{"A.OnStart", "A.FrameTick", "Child.OnStart", "Child.FrameTick", "B.OnStart",
                       "B.FrameTick", "A.PhysicsTick", "Child.PhysicsTick", "B.PhysicsTick"}));
}

TEST_F(LifecycleTest, FieldsAreSetBeforeOnCreate) {
    struct Probe : Recorder {
        // Starts at -1 so that a skipped OnCreate differs from one that ran too early, which would
        // have seen the default number 0.
        int seenAtCreate = -1;
        // Takes over Recorder's described fields, which is what lets the data below set "number"
        // on a Probe.
        static void Describe(engine::Describer<Probe>& d) { d.Include<Recorder>(); }
        void OnCreate() override { seenAtCreate = number; }
    };
    engine::ComponentRegistry::Global().Add<Probe>("LifecycleProbe");
    engine::Json doc = {
        {"object", {{"name", "P"}, {"components", {{{"type", "LifecycleProbe"}, {"number", 5}}}}}}};
    const engine::Template& t = runtime.Templates().Add("ProbeTemplate", doc);
    engine::Scene& scene = runtime.CreateEmptyScene("Test");
    auto* probe = scene.Spawn(t, {0, 0})->GetComponent<Probe>();
    EXPECT_EQ(probe->seenAtCreate, 5);
}

TEST_F(LifecycleTest, SpawnDuringPhysicsTickStartsAtTheFrameTicks) {
    runtime.LoadScene("Lifecycle");
    Recorder& b = RecorderOf("B");
    // The counter is raised before the hook runs, so 1 means the first step, and the check keeps
    // later steps from spawning again.
    b.onPhysicsTick = [](Recorder& self) {
        if (self.physicsTicks == 1) self.GetScene().Spawn(*self.prefab, {0, 0});
    };
    // Frame 1 has no physics step, so it uses up the starts and first frame ticks of the loaded
    // objects and leaves them out of the list compared below.
    RunFrames(1);
    Calls().clear();
    RunFrames(1);  // the frame with the first physics step
    // The copy is created inside B's tick but gets no physics tick in that step. It starts with
    // the frame ticks of the same frame.
    EXPECT_EQ(Calls(),
              (Strings{"A.PhysicsTick", "Child.PhysicsTick", "B.PhysicsTick", "Shot.OnCreate",
                       "Shot.OnActivate", "Shot.OnStart", "Shot.FrameTick"}));
}

TEST_F(LifecycleTest, SpawnDuringFrameTickTicksFromTheNextFrame) {
    runtime.LoadScene("Lifecycle");
    Recorder& a = RecorderOf("A");
    a.onFrameTick = [](Recorder& self) {
        // A reaches the template through its partner B, whose prefab field is set in the scene
        // file.
        if (self.frameTicks == 1) self.partner->GetScene().Spawn(*self.partner->prefab, {0, 0});
    };
    Calls().clear();
    RunFrames(1);
    // Creation and activation happen at once, in the middle of A's tick and ahead of Child's
    // start; the copy's own start and tick are held back from this frame.
    EXPECT_EQ(Calls(), (Strings{"A.OnStart", "A.FrameTick", "Shot.OnCreate", "Shot.OnActivate",
                                "Child.OnStart", "Child.FrameTick", "B.OnStart", "B.FrameTick"}));
    Calls().clear();
    RunFrames(1);
    // Frame 2 holds a physics step, so the start comes before the physics tick here, not just
    // before the frame tick.
    EXPECT_EQ(Calls(), (Strings{"A.PhysicsTick", "Child.PhysicsTick", "B.PhysicsTick",
                                "Shot.OnStart", "Shot.PhysicsTick", "Shot.FrameTick"}));
}

TEST_F(LifecycleTest, ObjectActivatedLaterIsCreatedThenAndDeactivationIsReported) {
    runtime.LoadScene("Lifecycle");
    RunFrames(2);
    Calls().clear();
    // Taken by index because searches by name skip inactive objects; the assert below guards
    // against a changed order in the scene file.
    engine::SceneObject* sleeper = runtime.ActiveScene()->Roots()[2];
    ASSERT_EQ(sleeper->Name(), "Sleeper");
    sleeper->SetActive(true);
    sleeper->SetActive(false);
    sleeper->SetActive(true);
    RunFrames(1);
    // The second activation brings no second OnCreate, and the start waits for the next frame
    // however often the object was switched on before it. Frame 3 holds a step, hence the physics
    // tick.
    EXPECT_EQ(Calls(), (Strings{"Sleeper.OnCreate", "Sleeper.OnActivate", "Sleeper.OnDeactivate",
                                "Sleeper.OnActivate", "Sleeper.OnStart", "Sleeper.PhysicsTick",
                                "Sleeper.FrameTick"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoTicksUntilEnabled) {
    runtime.LoadScene("Lifecycle");
    Recorder& off = RecorderOf("Off");
    RunFrames(3);
    EXPECT_EQ(off.frameTicks + off.physicsTicks, 0);
    Calls().clear();
    off.SetEnabled(true);
    RunFrames(1);
    // OnCreate is absent because it already ran at loading, while the component was disabled.
    // Frame 4 holds one physics step.
    EXPECT_EQ(Calls(),
              (Strings{"Off.OnActivate", "Off.OnStart", "Off.PhysicsTick", "Off.FrameTick"}));
    off.SetEnabled(false);
    // The counter is compared instead of the call list, since Recorder would not note a second or
    // later tick there anyway.
    int ticks = off.frameTicks;
    RunFrames(2);
    EXPECT_EQ(off.frameTicks, ticks);
}

TEST_F(LifecycleTest, DeactivatingAParentDeactivatesChildrenAfterTheirParent) {
    runtime.LoadScene("Lifecycle");
    Calls().clear();
    engine::SceneObject* a = runtime.ActiveScene()->Roots()[0];
    a->SetActive(false);
    a->SetActive(true);
    // Going down, the child is told before its parent; coming back, the parent is told first, as
    // at loading.
    EXPECT_EQ(Calls(), (Strings{"Child.OnDeactivate", "A.OnDeactivate", "A.OnActivate",
                                "Child.OnActivate"}));
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// Looks for the object named "Late" when it is created, as components do on creation.
class EarlyFinder : public engine::Component {
  public:
    bool foundOnCreate = false;
    bool foundOnActivate = false;
    void OnCreate() override { foundOnCreate = GetScene().FindByName("Late") != nullptr; }
    void OnActivate() override { foundOnActivate = GetScene().FindByName("Late") != nullptr; }
};

// Components that tick one way only, or not at all, or through a base class: each gets its
// start before its first tick of either kind, in attach order, and only the ticks it has.
TEST_F(LifecycleTest, OnlyTheTicksAComponentHasRunAndEveryOneStarts) {
    struct Quiet : engine::Component {
        void OnStart() override { Calls().push_back(Object().Name() + ".OnStart"); }
    };
    struct FrameOnly : Quiet {
        void FrameTick() override { Calls().push_back(Object().Name() + ".FrameTick"); }
    };
    struct PhysicsOnly : Quiet {
        void PhysicsTick() override { Calls().push_back(Object().Name() + ".PhysicsTick"); }
    };
    // Overrides nothing itself, so its tick is found only if the engine also looks at what a
    // component inherits.
    struct InheritsFrameTick : FrameOnly {};
    engine::Scene& scene = runtime.CreateEmptyScene("Test");
    scene.CreateObject("Q")->AddComponent<Quiet>();
    scene.CreateObject("F")->AddComponent<FrameOnly>();
    scene.CreateObject("P")->AddComponent<PhysicsOnly>();
    scene.CreateObject("I")->AddComponent<InheritsFrameTick>();
    engine::SceneObject* late = scene.CreateObject("L");
    // Disabled before the first frame, so its start is still due when it is enabled after frame 2.
    late->AddComponent<Quiet>()->SetEnabled(false);
    RunFrames(2);  // frame 2 holds the first physics step
    // Starts and frame ticks are interleaved per component: F ticks before P has started. P starts
    // in frame 1 although it has no frame tick, well ahead of its first physics tick in frame 2.
    EXPECT_EQ(Calls(), (Strings{"Q.OnStart", "F.OnStart", "F.FrameTick", "P.OnStart", "I.OnStart",
                                "I.FrameTick", "P.PhysicsTick", "F.FrameTick", "I.FrameTick"}));
    Calls().clear();
    late->GetComponent<Quiet>()->SetEnabled(true);
    RunFrames(1);
    // Frame 3 holds a step too. L starts after P's physics tick but before F's frame tick,
    // although it was attached last.
    EXPECT_EQ(Calls(), (Strings{"P.PhysicsTick", "L.OnStart", "F.FrameTick", "I.FrameTick"}));
}

// Systems run where the runtime's list puts them, whatever order the scene made them in.
TEST_F(LifecycleTest, SystemsRunInTheOrderOfTheListNotOfTheirCreation) {
    struct First : engine::SceneSystem {
        explicit First(engine::Scene&) {}
        void RouteInput() override { Calls().push_back("First.RouteInput"); }
        void FollowAndLayout(float) override { Calls().push_back("First.FollowAndLayout"); }
    };
    struct Second : engine::SceneSystem {
        explicit Second(engine::Scene&) {}
        void RouteInput() override { Calls().push_back("Second.RouteInput"); }
        void FollowAndLayout(float) override { Calls().push_back("Second.FollowAndLayout"); }
    };
    runtime.Systems().Add<First>(engine::SystemPhase::RouteInput);
    runtime.Systems().Add<Second>(engine::SystemPhase::RouteInput);
    // Only Second is listed for this phase. First overrides FollowAndLayout as well, and the
    // expected calls show that an override without a listing is not run.
    runtime.Systems().Add<Second>(engine::SystemPhase::FollowAndLayout);
    engine::Scene& scene = runtime.CreateEmptyScene("Test");
    // Made in the reverse of the listed order, so that running systems in creation order would
    // fail the comparison.
    scene.System<Second>();
    scene.System<First>();
    RunFrames(1);
    EXPECT_EQ(Calls(),
              (Strings{"First.RouteInput", "Second.RouteInput", "Second.FollowAndLayout"}));
}

TEST(SceneBuilding, CallbacksSeeObjectsFurtherDownTheFile) {
    engine::ComponentRegistry::Global().Add<EarlyFinder>("EarlyFinder");
    engine::Runtime runtime{FixtureOptions()};
    engine::Scene& scene = runtime.CreateEmptyScene("Test");
    engine::Json objects = engine::Json::parse(R"([
        {"name": "Early", "components": [{"type": "EarlyFinder"}]},
        {"name": "Hidden", "active": false, "children": [{"name": "Late"}]},
        {"name": "Late"}
    ])");
    // No template store is set in the context, because these objects name no template.
    engine::CompileContext ctx;
    ctx.registry = &engine::ComponentRegistry::Global();
    engine::Blueprint blueprint = engine::Blueprint::Compile(objects, "inline", ctx);
    // "Early" is the first object and looks for the third one, so the flags hold only if all the
    // objects exist before the first callback runs.
    scene.FinishBuilding(blueprint.Build(scene, nullptr));
    auto* finder = scene.FindByName("Early")->GetComponent<EarlyFinder>();
    EXPECT_TRUE(finder->foundOnCreate);
    EXPECT_TRUE(finder->foundOnActivate);
    EXPECT_EQ(scene.FindByName("Late"), scene.Roots()[2]);  // the inactive one is not found
}

}  // namespace
}  // namespace engine::testing
