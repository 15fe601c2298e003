// The working fields of the game's components are readable by name and refused in data.
#include <gtest/gtest.h>

#include "app/game_components.hpp"
#include "engine/core/runtime.hpp"
#include "engine/data/load_error.hpp"

namespace app::testing {
namespace {

// Checks, for one component type and field per case, both sides of a working field: the registry
// lists it as state but not as a settable field, and a template that tries to set it is refused.
// The fixture fills a registry with the components, and the same registry then serves the lookup
// and the runtime that loads the template.
struct StateCase {
    const char* type;
    const char* field;
};

class WorkingStateTest : public ::testing::TestWithParam<StateCase> {
  protected:
    void SetUp() override { RegisterAllComponents(registry); }
    engine::ComponentRegistry registry;
};

TEST_P(WorkingStateTest, IsReadableAndNotSettableFromData) {
    const StateCase& c = GetParam();
    const engine::ComponentType* type = registry.Find(c.type);
    ASSERT_NE(type, nullptr) << c.type;
    EXPECT_TRUE(type->hasState(c.field));
    EXPECT_FALSE(type->hasField(c.field));

    engine::RuntimeOptions options;
    options.assetsDir = TW_ASSETS_DIR;
    engine::Runtime runtime(options, registry);
    // The value is 1 whatever the field's type, `isAlive` included; the message expected below is
    // about the field being working state, not about a wrong type.
    engine::Json doc = {
        {"object", {{"name", "R"}, {"components", {{{"type", c.type}, {c.field, 1}}}}}}};
    try {
        runtime.Templates().Add("Broken", doc);
        // Reached only when Add accepts the document.
        FAIL() << c.type << "." << c.field << " was set from data";
    } catch (const engine::LoadError& e) {
        // The whole text is compared, so for Gun and level it must read: template Broken: object
        // 'R': field 'level': working state of Gun, not settable from data.
        EXPECT_EQ(std::string(e.what()), std::string("template Broken: object 'R': field '") +
                                             c.field + "': working state of " + c.type +
                                             ", not settable from data");
    }
}

// The list is kept by hand: a new working field is tested only once it has a row here.
INSTANTIATE_TEST_SUITE_P(
    GameComponents, WorkingStateTest,
    ::testing::Values(
        StateCase{"EnemySpawnerScript", "Work"}, StateCase{"EnemySpawnerScript", "shopAvaible"},
        StateCase{"EnemySpawnerScript", "coolDownTime"},
        StateCase{"EnemySpawnerScript", "bossSpawned"}, StateCase{"PlayerMovement", "isGrounded"},
        StateCase{"PlayerMovement", "jumps"}, StateCase{"PlayerShoot", "canShoot"},
        StateCase{"PlayerShoot", "shootTouching"}, StateCase{"WeaponManager", "weaponHolding"},
        StateCase{"WeaponManager", "dropTouch"}, StateCase{"Gun", "level"},
        StateCase{"TestWalk", "inRange"}, StateCase{"TestWalk", "isGrounded"},
        StateCase{"TestHealth", "health"}, StateCase{"TestHealth", "isAlive"},
        StateCase{"CoinScript", "coinJumpRandom"}, StateCase{"SoundManagerScript", "songIndex"},
        StateCase{"RiseAndFade", "age"}));

}  // namespace
}  // namespace app::testing
