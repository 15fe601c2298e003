// A level made of the shared parts: the hero, the in-level canvas, the in-game buttons and the
// wave director are templates that a level places and adjusts through "overrides".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/blueprint.hpp"
#include "engine/data/load_error.hpp"
#include "engine/data/template.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/joystick.hpp"
#include "level/enemy_spawner_script.hpp"
#include "player/gun.hpp"
#include "player/player_movement.hpp"
#include "player/player_shoot.hpp"
#include "tests/support/game_fixture.hpp"

namespace game::testing {
namespace {

using testing::GameFixture;

// Serves both as an override key inside the Hero template and, through At, as the route to the
// built object, since the placed root is called Hero too.
constexpr const char* kAkPath = "Hero/Arm/WeaponManager/AK";

// Around the parts here, what a level scene has (in the game the camera comes with LevelBase,
// the rest is its own): the camera with the banners' place, the ground, the enemy container and
// two spawn points.
engine::Json OwnLayout() {
    // The ground box is 6 high and centred 3 below its object, so its top lies at y = 0 and the
    // spawn points are 0.5 above it. The names matter: kDirectorValues refers to the spawn points
    // by path, and the test looks up Enemies by name.
    return engine::Json::parse(R"([
        {"name": "Main Camera", "position": [0, 4, -10],
         "components": [{"type": "Camera", "orthographicSize": 6}],
         "children": [{"name": "WavePos", "position": [0, 3.2, 10]}]},
        {"name": "Ground", "tag": "Ground", "layer": "Ground",
         "components": [{"type": "BoxCollider2D", "size": [62, 6], "offset": [0, -3]}]},
        {"name": "Enemies"},
        {"name": "SpawnPoints", "children": [{"name": "Left", "position": [-8, 0.5]},
                                             {"name": "Right", "position": [8, 0.5]}]}
    ])");
}

// Shared by both forms of the level, so a change here reaches the placed and the copied one alike.
// The spawner strings are paths into OwnLayout and end up as object references in the director.
const engine::Json kDirectorValues = {{"spawnDelay", 0.5},
                                      {"enemyPrefabs", {"Walker"}},
                                      {"spawners", {"SpawnPoints/Left", "SpawnPoints/Right"}}};

// The level as it is written: the parts placed, two designer values changed.
engine::Json PlacedLevel() {
    // The order of the pushes matters: CopiedLevel has to add its objects in the same order, or
    // the object lists differ, and the error tests take the entry before last to be the hero.
    engine::Json objects = OwnLayout();
    // Overrides nest three deep: the object's path from the template's root, the component type,
    // then the fields to change.
    objects.push_back(
        {{"template", "WaveDirector"},
         {"overrides", {{"WaveDirector", {{"EnemySpawnerScript", kDirectorValues}}}}}});
    objects.push_back({{"template", "GameplayButtons"}});
    objects.push_back({{"template", "Hero"},
                       {"position", {-3, 0}},
                       {"overrides",
                        {{"Hero", {{"PlayerMovement", {{"speed", 280}}}}},
                         {kAkPath, {{"Gun", {{"delay", 0.3}}}}}}}});
    objects.push_back({{"template", "LevelCanvas"}});
    return objects;
}

// Returns the first component of that type as a pointer into `object`, so writing through it edits
// the JSON in place. The result is null when there is none; callers must ask for a type the object
// has, because they dereference it directly.
engine::Json* ComponentOf(engine::Json& object, const std::string& type) {
    for (engine::Json& c : object["components"]) {
        if (c["type"] == type) return &c;
    }
    return nullptr;
}

// The same level with each template's object copied in and the two values edited by hand:
// what a level file had to hold before it could place parts.
engine::Json CopiedLevel(engine::TemplateLibrary& templates) {
    engine::Json objects = OwnLayout();
    engine::Json director = templates.Source("WaveDirector");
    // update replaces the named fields and keeps the template's other ones, which is the result
    // the override in PlacedLevel has to match.
    ComponentOf(director, "EnemySpawnerScript")->update(kDirectorValues);
    objects.push_back(director);
    objects.push_back(templates.Source("GameplayButtons"));
    engine::Json hero = templates.Source("Hero");
    hero["position"] = {-3, 0};
    (*ComponentOf(hero, "PlayerMovement"))["speed"] = 280;
    // Goes from Hero to Arm (its second child), WeaponManager and AK by index. The name check
    // below catches a template whose children were reordered, where the delay would be meant for
    // another object.
    engine::Json& ak = hero["children"][1]["children"][0]["children"][0];
    EXPECT_EQ(ak["name"], "AK");
    (*ComponentOf(ak, "Gun"))["delay"] = 0.3;
    objects.push_back(hero);
    objects.push_back(templates.Source("LevelCanvas"));
    return objects;
}

// Takes JSON to a finished scene: compile against this game's registry, templates and layers,
// build the objects, then finish the scene. The scene is named Level01 whatever `file` says; that
// string goes to the compiler, whose error messages begin with it.
engine::Scene& Build(GameFixture& game, const engine::Json& objects, const std::string& file) {
    engine::CompileContext ctx{&game.runtime.Registry(), &game.runtime.Templates(),
                               &game.runtime.Layers(), game.runtime.AssetsDir()};
    engine::Blueprint blueprint = engine::Blueprint::Compile(objects, file, ctx);
    game.SkipTutorial();
    engine::Scene& scene = game.NewScene("Level01");
    scene.FinishBuilding(blueprint.Build(scene, nullptr));
    return scene;
}

// One line per object: its path, tag, layer, active flag, place and component types.
void Describe(const engine::Runtime& runtime, const engine::SceneObject& o,
              const std::string& parent, std::vector<std::string>& out) {
    std::string path = parent.empty() ? o.Name() : parent + "/" + o.Name();
    engine::Vec3 p = o.LocalPosition();
    // std::to_string prints six decimals, so places less than about a millionth apart can look
    // equal here. Component field values are not in the line; the test checks some of them
    // separately.
    std::string line = path + " tag=" + o.Tag() + " layer=" + std::to_string(o.Layer()) +
                       " active=" + std::to_string(o.ActiveSelf()) + " at=" + std::to_string(p.x) +
                       "," + std::to_string(p.y) + "," + std::to_string(p.z) +
                       " rot=" + std::to_string(o.LocalRotation()) +
                       " scale=" + std::to_string(o.LocalScale().x) + "," +
                       std::to_string(o.LocalScale().y) + " :";
    for (const auto& c : o.Components()) {
        const engine::ComponentType* type =
            const_cast<engine::Runtime&>(runtime).Registry().TypeOf(*c);
        line += " " + (type ? type->name : std::string("?"));
    }
    out.push_back(line);
    for (const engine::SceneObject* child : o.Children()) Describe(runtime, *child, path, out);
}

std::vector<std::string> Objects(const engine::Runtime& runtime, const engine::Scene& scene) {
    std::vector<std::string> out;
    for (const engine::SceneObject* root : scene.Roots()) Describe(runtime, *root, "", out);
    return out;
}

// Finds an object by its slash-separated path, or gives null if a part is missing. For "Hero/Arm"
// the first turn cuts at index 4 and picks the root Hero; the next starts at 5, finds no further
// slash and returns the child Arm.
engine::SceneObject* At(engine::Scene& scene, const std::string& path) {
    engine::SceneObject* o = nullptr;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        std::string name = path.substr(start, end == std::string::npos ? end : end - start);
        if (!o) {
            for (engine::SceneObject* root : scene.Roots()) {
                if (root->Name() == name) o = root;
            }
        } else {
            o = o->FindChild(name);
        }
        if (!o || end == std::string::npos) return o;
        start = end + 1;
    }
    return o;
}

TEST(LevelParts, APlacedLevelBuildsTheSameObjectsAsItsCopiedOutForm) {
    // Both games get the same seed, 4; the state comparison at the end depends on it.
    GameFixture placedGame(4);
    GameFixture copiedGame(4);
    engine::Scene& placed = Build(placedGame, PlacedLevel(), "placed level");
    engine::Scene& copied =
        Build(copiedGame, CopiedLevel(copiedGame.runtime.Templates()), "copied level");

    std::vector<std::string> objects = Objects(placedGame.runtime, placed);
    EXPECT_EQ(objects, Objects(copiedGame.runtime, copied));
    // Two nearly empty lists would also be equal; this makes sure that the templates were really
    // expanded.
    EXPECT_GT(objects.size(), 100u);

    // The overridden values reached their objects; the rest kept the template's.
    auto* movement = At(placed, "Hero")->GetComponent<PlayerMovement>();
    EXPECT_FLOAT_EQ(movement->speed, 280);
    EXPECT_FLOAT_EQ(At(placed, kAkPath)->GetComponent<Gun>()->delay, 0.3f);
    // The M4 sits beside the AK and was not overridden: its 0.1 shows that the change stayed on
    // the one gun.
    EXPECT_FLOAT_EQ(At(placed, "Hero/Arm/WeaponManager/M4")->GetComponent<Gun>()->delay, 0.1f);
    auto* director = At(placed, "WaveDirector")->GetComponent<EnemySpawnerScript>();
    EXPECT_FLOAT_EQ(director->spawnDelay, 0.5f);
    ASSERT_EQ(director->spawners.size(), 2u);
    EXPECT_EQ(director->spawners[1].Get(), At(placed, "SpawnPoints/Right"));

    // References across parts: the hero's stick lives in the canvas, the canvas's fire
    // button calls the hero's arm, the director's panels are the canvas's.
    EXPECT_EQ(movement->joystick.Get(),
              At(placed, "Canvas/Controllers/MoveJoystick")->GetComponent<engine::Joystick>());
    auto* fire = At(placed, "Canvas/Controllers/ShootButton")->GetComponent<engine::Button>();
    EXPECT_EQ(fire->onPress.Target(), At(placed, "Hero/Arm")->GetComponent<PlayerShoot>());
    EXPECT_EQ(director->cooldownPanel.Get(), At(placed, "Canvas/CooldownPanel"));

    // And they play alike, frame for frame, walkers and all.
    placedGame.StepSeconds(6);
    copiedGame.StepSeconds(6);
    EXPECT_GT(At(placed, "Enemies")->Children().size(), 0u);
    EXPECT_EQ(placed.StateHash(), copied.StateHash());
}

// One faulty set of overrides and the exact text it must produce. `what` only labels the failure
// when no error comes.
struct OverrideError {
    const char* what;
    const char* overrides;  // of the placed hero
    const char* message;
};

class LevelPartsErrors : public ::testing::TestWithParam<OverrideError> {};

TEST_P(LevelPartsErrors, NameTheFileTheObjectAndTheField) {
    const OverrideError& c = GetParam();
    GameFixture game;
    engine::Json objects = PlacedLevel();
    // The hero is the second to last of eight objects, index 6. Its overrides are replaced whole,
    // so the speed and delay changes go too and the row's mistake stands alone.
    objects[objects.size() - 2]["overrides"] = engine::Json::parse(c.overrides);
    engine::CompileContext ctx{&game.runtime.Registry(), &game.runtime.Templates(),
                               &game.runtime.Layers(), game.runtime.AssetsDir()};
    try {
        // The error has to come from compiling alone; the blueprint is never built into a scene.
        // An exception of another type would not be caught here and would fail the test too.
        engine::Blueprint::Compile(objects, "Level09.json", ctx);
        FAIL() << "no error for " << c.what;
    } catch (const engine::LoadError& e) {
        EXPECT_EQ(std::string(e.what()), c.message);
    }
}

// Which object is named depends on the fault. A bad field or component is reported at the object
// it was meant for, such as Hero/Arm; a path that leads nowhere has no such object, so the message
// names the placed Hero and its overrides field.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LevelPartsErrors,
    ::testing::Values(
        OverrideError{"unknown field", R"({"Hero/Arm": {"PlayerShoot": {"restng": 5}}})",
                      "Level09.json: object 'Hero/Arm': field 'restng': unknown field of "
                      "PlayerShoot"},
        OverrideError{"working state", R"({"Hero": {"PlayerMovement": {"jumps": 3}}})",
                      "Level09.json: object 'Hero': field 'jumps': working state of "
                      "PlayerMovement, not settable from data"},
        OverrideError{"wrong type", R"({"Hero": {"PlayerMovement": {"speed": "fast"}}})",
                      "Level09.json: object 'Hero': field 'speed': expected a number, found a "
                      "string"},
        OverrideError{"unknown component", R"({"Hero/Arm": {"Gun": {"delay": 1}}})",
                      "Level09.json: object 'Hero/Arm': field 'Gun': unknown component 'Gun' "
                      "on this object"},
        OverrideError{"unknown path", R"({"Hero/Leg": {"active": false}})",
                      "Level09.json: object 'Hero': field 'overrides': no object 'Hero/Leg' "
                      "in template 'Hero'"},
        OverrideError{"path outside the template", R"({"Canvas": {"active": false}})",
                      "Level09.json: object 'Hero': field 'overrides': 'Canvas' is not a path "
                      "inside the template (its root is 'Hero')"},
        OverrideError{"bad object key", R"({"Hero/Arm": {"active": 1}})",
                      "Level09.json: object 'Hero/Arm': field 'active': wrong type (a number)"}));

}  // namespace
}  // namespace game::testing
