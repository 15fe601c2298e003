// The game's own graphs: the names the game code uses, the art they point at, the way they move.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/anim_graph_library.hpp"
#include "engine/data/sprite_text.hpp"
#include "tests/engine/anim/anim_rig.hpp"

namespace engine::testing {
namespace {

using engine::AnimParamType;

// Runs the graphs in the real assets directory, so a renamed state, a changed parameter type or a
// missing sprite sheet fails here. Read fetches a graph to inspect as data, while Animated puts it
// on an object and plays it. The behaviour tests then set parameters as game code would, run
// frames of the runtime and compare the name of the current state.
class AnimAssetsTest : public ::testing::Test {
  protected:
    static engine::RuntimeOptions Options() {
        engine::RuntimeOptions o;
        o.assetsDir = TW_ASSETS_DIR;
        return o;
    }
    // Runs after the runtime and scene members are built, but before a test body adds its first
    // component.
    void SetUp() override { engine::RegisterEngineComponents(engine::ComponentRegistry::Global()); }

    std::shared_ptr<const engine::AnimGraph> Read(const std::string& name) {
        return scene.System<engine::AnimGraphLibrary>().Get(name);
    }
    engine::AnimController& Animated(const std::string& name) {
        auto* anim = scene.CreateObject(name)->AddComponent<engine::AnimController>();
        anim->graph = name;
        // The graph is named after the component was added, so one frame is run for the controller
        // to read it and enter its default state.
        runtime.Frame(kFrame);
        return *anim;
    }

    engine::Runtime runtime{Options()};
    // Initialised from runtime, so it must stay declared after it.
    engine::Scene& scene = runtime.CreateEmptyScene("Test");
};

// The names one graph must offer. A graph may hold more than is listed here.
struct Needs {
    const char* graph;
    std::vector<std::string> states;
    std::vector<std::pair<std::string, AnimParamType>> parameters;
};

TEST_F(AnimAssetsTest, GraphsHoldTheStatesAndParametersTheGameUsesAndDrawExistingFrames) {
    const Needs needs[] = {
        {"hero",
         {"Idle", "Run", "Jump", "Slide", "PlayerDie", "PlayerIdle"},
         {{"Speed", AnimParamType::Int},
          {"Jump", AnimParamType::Bool},
          {"Slide", AnimParamType::Bool}}},
        {"walker", {"Walk", "Die"}, {{"Walking", AnimParamType::Bool}}},
    };
    for (const Needs& n : needs) {
        SCOPED_TRACE(n.graph);
        auto graph = Read(n.graph);
        for (const std::string& s : n.states) EXPECT_GE(graph->FindState(s), 0) << s;
        for (const auto& [name, type] : n.parameters) {
            int p = graph->FindParameter(name);
            // Fatal, because p is used as an index on the next line.
            ASSERT_GE(p, 0) << name;
            EXPECT_EQ(graph->parameters[static_cast<std::size_t>(p)].type, type) << name;
        }
        // Goes through the states of the graph itself, so states missing from the table above have
        // their art checked too.
        for (const engine::AnimState& s : graph->states) {
            auto file = std::filesystem::path(TW_ASSETS_DIR) / "sprites" / (s.sprite + ".txt");
            ASSERT_TRUE(std::filesystem::exists(file)) << s.name << " draws " << file;
            engine::SpriteSheet sheet = engine::LoadSpriteSheet(file);
            // Only the upper bound needs a check: reading a graph already refuses negative frame
            // indices.
            for (int f : s.frames) {
                EXPECT_LT(f, static_cast<int>(sheet.frames.size())) << s.name << " in " << s.sprite;
            }
        }
    }
}

TEST_F(AnimAssetsTest, TheHeroFollowsMovementAndStaysDeadUntilRevived) {
    auto& hero = Animated("hero");
    struct Move {
        int speed;
        bool jump;
        bool slide;
        const char* state;
    };
    // Each row sets all three parameters and starts from the state the row before left. The rows
    // fix the priorities: Slide wins when Jump is set as well, and Jump wins over Run.
    const Move moves[] = {
        {0, false, false, "Idle"}, {1, false, false, "Run"},  {1, true, false, "Jump"},
        {1, true, true, "Slide"},  {1, true, false, "Jump"},  {1, false, false, "Run"},
        {0, false, true, "Slide"}, {0, false, false, "Idle"}, {0, true, false, "Jump"},
        {0, false, false, "Idle"},
    };
    for (const Move& m : moves) {
        hero.SetInteger("Speed", m.speed);
        hero.SetBool("Jump", m.jump);
        hero.SetBool("Slide", m.slide);
        // A single frame per row, so a transition that waited for an exit time would fail.
        runtime.Frame(kFrame);
        EXPECT_EQ(hero.CurrentStateName(), m.state)
            << "Speed " << m.speed << " Jump " << m.jump << " Slide " << m.slide;
    }
    hero.Play("PlayerDie");
    hero.SetInteger("Speed", 1);
    hero.SetBool("Jump", true);
    // Two seconds with Speed and Jump set, which would move a living hero to Run or Jump. The
    // death state must have no way out through parameters.
    for (int i = 0; i < 120; ++i) runtime.Frame(kFrame);
    EXPECT_EQ(hero.CurrentStateName(), "PlayerDie");

    // Cleared before the revival, otherwise the hero would leave Idle as soon as it got there.
    hero.SetInteger("Speed", 0);
    hero.SetBool("Jump", false);
    hero.Play("PlayerIdle");
    runtime.Frame(kFrame);
    EXPECT_EQ(hero.CurrentStateName(), "PlayerIdle");
    // With the frame above this makes 62 frames, about 1.03 s, enough for PlayerIdle to end its
    // pass and hand over.
    for (int i = 0; i < 61; ++i) runtime.Frame(kFrame);
    EXPECT_EQ(hero.CurrentStateName(), "Idle") << "back to the idle loop after one pass";
}

TEST_F(AnimAssetsTest, TheWalkerWalksWhileWalkingAndStaysDown) {
    auto& walker = Animated("walker");
    walker.SetBool("Walking", true);
    runtime.Frame(kFrame);
    EXPECT_EQ(walker.CurrentStateName(), "Walk");
    walker.SetBool("Walking", false);
    runtime.Frame(kFrame);
    EXPECT_EQ(walker.CurrentStateName(), "Idle");
    walker.Play("Die");
    // Walking is set again after the death, to show that it does not bring the walker back up.
    walker.SetBool("Walking", true);
    for (int i = 0; i < 120; ++i) runtime.Frame(kFrame);
    EXPECT_EQ(walker.CurrentStateName(), "Die");
    // The death pose still shows sheet frame 3 after two seconds.
    EXPECT_EQ(walker.CurrentFrame(), 3);
}

}  // namespace
}  // namespace engine::testing
