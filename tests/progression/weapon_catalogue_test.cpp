// The weapon catalogue: its file's errors, and every row list of the menu and the levels
// filled from it, in its order.
#include "player/weapon_catalogue.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>

#include "engine/data/blueprint.hpp"
#include "engine/data/load_error.hpp"
#include "progression/heavy_weapon_inventory_rules.hpp"
#include "progression/heavy_weapon_shop_rules.hpp"
#include "progression/inventory_panel1.hpp"
#include "progression/inventory_panel2.hpp"
#include "progression/shop_panel1.hpp"
#include "progression/shop_panel2.hpp"
#include "progression/weapon_inventory_rules.hpp"
#include "progression/weapon_shop_rules.hpp"
#include "tests/progression/save_rig.hpp"
#include "tests/support/game_fixture.hpp"

namespace game::testing {
namespace {

using progression::save::testing::TempDir;

// The six weapons, well formed; the cases below break one thing in them.
engine::Json SixWeapons() {
    // The rows stand in the one order the loader accepts, the order of kIds, so a case that edits
    // a field leaves only that field wrong. Row 0 is the AK, which most cases edit; rows 0 to 3
    // are light, 4 and 5 heavy.
    return engine::Json::parse(R"([
        {"id": "AK", "name": "AK-47", "kind": "light", "price": 1500, "upgradePrice": 400,
         "sprite": "weapon_ak47", "isUnlocked": false, "level": 0},
        {"id": "M4", "name": "M16A4", "kind": "light", "price": 2500, "upgradePrice": 600,
         "sprite": "weapon_m16a4", "isUnlocked": false, "level": 0},
        {"id": "Pistol", "name": "Pistol", "kind": "light", "price": 0, "upgradePrice": 200,
         "sprite": "weapon_pistol", "isUnlocked": true, "level": 0},
        {"id": "Shotgun", "name": "Shotgun", "kind": "light", "price": 2000, "upgradePrice": 500,
         "sprite": "weapon_shotgun", "isUnlocked": false, "level": 0},
        {"id": "RPG", "name": "RPG", "kind": "heavy", "price": 4000, "upgradePrice": 800,
         "sprite": "weapon_rpg", "isUnlocked": false, "level": 0},
        {"id": "M32", "name": "M32", "kind": "heavy", "price": 5000, "upgradePrice": 1000,
         "sprite": "weapon_m32", "isUnlocked": false, "level": 0}])");
}
// Returns text rather than JSON, because the cases hold whole files and one of them is not valid
// JSON at all.
std::string Catalogue(const engine::Json& weapons) {
    return engine::Json{{"weapons", weapons}}.dump();
}
// The id list as the error messages print it. A weapon added, renamed or moved in the loader's
// order must be changed here and in SixWeapons() alike.
constexpr const char* kIds = "AK, M4, Pistol, Shotgun, RPG, M32";

struct CatalogueError {
    // Printed only when the load raises no error, to tell which case got through.
    const char* what;
    std::string file;     // the whole weapons.json
    std::string message;  // after "<folder>/weapons.json: "
};

class CatalogueErrors : public ::testing::TestWithParam<CatalogueError> {};

// Each case gets a folder of its own holding just the faulty file, and the load must end in a
// LoadError. An exception of another type is not caught here and fails the test as well.
TEST_P(CatalogueErrors, NameTheFileTheWeaponAndTheField) {
    const CatalogueError& c = GetParam();
    TempDir dir;
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before the load reads it.
    std::ofstream(dir / "weapons.json") << c.file;
    try {
        WeaponCatalogue::FromAssets(dir.Path());
        FAIL() << "no error for " << c.what;
    } catch (const engine::LoadError& e) {
        // The whole message is compared, path included, so a change of wording in the loader needs
        // the same change in the cases below.
        EXPECT_EQ(std::string(e.what()), (dir / "weapons.json").string() + ": " + c.message);
    }
}

// The six with weapon `index`'s `field` set to `value`, or left out when `value` is empty.
std::string With(const std::string& field, const std::string& value, std::size_t index = 0) {
    engine::Json weapons = SixWeapons();
    if (value.empty()) {
        // An empty value can mean "leave out" because it is never valid JSON text. An empty string
        // as the field's value is written with its quotes, "\"\"".
        weapons[index].erase(field);
    } else {
        // The value is parsed as JSON, so a string must bring its own quotes: -300 is a number,
        // "free" in quotes a string. A field name the row lacks is added, which is how the unknown
        // field 'prize' gets in.
        weapons[index][field] = engine::Json::parse(value);
    }
    return Catalogue(weapons);
}
std::string Without(const std::string& field) {
    return With(field, "");
}
// The six with the weapons at `a` and `b` swapped, or with `a` left out when `b` is `a`.
std::string Reordered(std::size_t a, std::size_t b) {
    engine::Json weapons = SixWeapons();
    if (a == b) {
        // Erasing moves the later rows down by one. The case below drops row 5, the last, so no
        // other row leaves its place and the error is about the missing weapon alone.
        weapons.erase(a);
    } else {
        std::swap(weapons[a], weapons[b]);
    }
    return Catalogue(weapons);
}

// The index in a message is that of the first row at fault. Swapping rows 2 and 3 puts the Shotgun
// at 2, so weapons[2] is reported; a second AK at row 1 is reported there, not as a missing M4. A
// list that ends too soon has no row to blame, so the message names the first id not found: M32
// with five rows, AK with none.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CatalogueErrors,
    ::testing::Values(
        CatalogueError{"not JSON", "{\"weapons\": [", "not a JSON object"},
        CatalogueError{"no list", R"({"guns": []})", "field 'weapons': expected a list of weapons"},
        CatalogueError{"not an object", Catalogue(engine::Json::array({7})),
                       "weapons[0]: expected an object"},
        CatalogueError{"a field missing", Without("name"), "weapons[0]: field 'name': missing"},
        CatalogueError{"an unknown field", With("prize", "10"),
                       "weapons[0]: field 'prize': unknown field"},
        CatalogueError{
            "a price that is no number", With("price", R"("free")"),
            R"(weapons[0]: field 'price': expected a number of coins, at least 0, found "free")"},
        CatalogueError{"a negative upgrade price", With("upgradePrice", "-300"),
                       "weapons[0]: field 'upgradePrice': expected a number of coins, at least 0, "
                       "found -300"},
        CatalogueError{"an unknown kind", With("kind", R"("medium")"),
                       R"(weapons[0]: field 'kind': expected "light" or "heavy", found "medium")"},
        CatalogueError{"a level past the last", With("level", "5"),
                       "weapons[0]: field 'level': expected a whole number from 0 to 4, found 5"},
        CatalogueError{"an empty sprite", With("sprite", R"("")"),
                       R"(weapons[0]: field 'sprite': expected a non-empty string, found "")"},
        CatalogueError{"no id", Without("id"), "weapons[0]: field 'id': missing"},
        CatalogueError{
            "an unknown weapon", With("id", R"("AK74")", 1),
            std::string(R"(weapons[1]: field 'id': unknown weapon "AK74" (the weapons are )") +
                kIds + ")"},
        CatalogueError{
            "two weapons swapped", Reordered(2, 3),
            std::string(R"(weapons[2]: field 'id': "Shotgun" out of place: the weapons are )") +
                kIds + ", each once and in this order"},
        CatalogueError{
            "a weapon twice", With("id", R"("AK")", 1),
            std::string(R"(weapons[1]: field 'id': "AK" out of place: the weapons are )") + kIds +
                ", each once and in this order"},
        CatalogueError{"a light weapon listed as heavy", With("kind", R"("heavy")", 3),
                       "weapons[3]: field 'kind': the hero holds the Shotgun as a light weapon"},
        CatalogueError{
            "a weapon left out", Reordered(5, 5),
            std::string(R"(field 'weapons': no weapon "M32" (the weapons are )") + kIds + ")"},
        CatalogueError{
            "no weapons", Catalogue(engine::Json::array()),
            std::string(R"(field 'weapons': no weapon "AK" (the weapons are )") + kIds + ")"},
        CatalogueError{
            "a weapon past the six", Catalogue([] {
                engine::Json weapons = SixWeapons();
                // Repeats the M32 as a seventh row. The first six are in order, so only weapons[6]
                // can be at fault.
                weapons.push_back(weapons[5]);
                return weapons;
            }()),
            std::string(R"(weapons[6]: field 'id': "M32" out of place: the weapons are )") + kIds +
                ", each once and in this order"}));

// Compiles a one-object scene whose shop panel gets its weapons from the case, with an assets
// folder that holds no catalogue.
TEST(CatalogueFile, ListErrorsNameTheSceneTheObjectTheFieldAndTheCatalogue) {
    GameFixture game;
    TempDir dir;  // no weapons.json in it
    struct Case {
        const char* weapons;
        std::string message;
    };
    // The word "catalogue" makes the loader open the file, which is not there. Written-out rows
    // are refused for their form, and the message does not mention the absent file; it shows them
    // as compact JSON, without the spaces of the input.
    const Case cases[] = {
        {R"("catalogue")", (dir / "weapons.json").string() + ": cannot be read"},
        // Rows written out again would be a second catalogue.
        {R"([{"name": "AK-47", "price": 1500}])",
         R"(expected "catalogue" (the weapons of weapons.json), found [{"name":"AK-47","price":1500}])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapons);
        engine::Json objects = engine::Json::parse(
            std::string(R"([{"name": "Shop", "components": [{"type": "ShopPanel1", "weapons": )") +
            c.weapons + "}]}]");
        // Registry, templates and layers come from the running fixture; only the assets folder is
        // replaced, so the catalogue is looked for in the empty folder.
        engine::CompileContext ctx{&game.runtime.Registry(), &game.runtime.Templates(),
                                   &game.runtime.Layers(), dir.Path()};
        try {
            // The objects are passed in already parsed; the name is the one the error message must
            // begin with.
            engine::Blueprint::Compile(objects, "Menu.json", ctx);
            // Records the failure without leaving the test, so the remaining cases still run.
            // FAIL() would return here.
            ADD_FAILURE() << "no error";
        } catch (const engine::LoadError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Menu.json: object 'Shop': field 'weapons': " + c.message);
        }
    }
}

// The same kind of check for a single weapon: a gun names its weapon by id, and each case brings
// its own assets folder.
TEST(CatalogueFile, AGunNamingNoWeaponOfItIsALoadErrorNamingTheFileTheObjectAndTheField) {
    GameFixture game;
    TempDir empty;  // no weapons.json in it
    struct Case {
        const char* weapon;
        std::filesystem::path assets;
        std::string message;
    };
    // The first three cases use the real assets, so the gun's value is what is wrong. The last has
    // a valid id and the empty folder, so the unreadable file is.
    const Case cases[] = {
        {R"("AK74")", TW_ASSETS_DIR,
         std::string(R"(unknown weapon "AK74" (the weapons are )") + kIds + ")"},
        {R"("AK-47")", TW_ASSETS_DIR,  // a display name is no id
         std::string(R"(unknown weapon "AK-47" (the weapons are )") + kIds + ")"},
        {"3", TW_ASSETS_DIR, "expected the id of a weapon of weapons.json, found 3"},
        {R"("AK")", empty.Path(), (empty / "weapons.json").string() + ": cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        engine::Json objects = engine::Json::parse(
            std::string(R"([{"name": "AK", "components": [{"type": "Gun", "weapon": )") + c.weapon +
            "}]}]");
        engine::CompileContext ctx{&game.runtime.Registry(), &game.runtime.Templates(),
                                   &game.runtime.Layers(), c.assets};
        try {
            engine::Blueprint::Compile(objects, "Hero.json", ctx);
            ADD_FAILURE() << "no error";
        } catch (const engine::LoadError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Hero.json: object 'AK': field 'weapon': " + c.message);
        }
    }
}

// Visits the object before its children, depth first, and does not ask whether an object is
// active, so panels hidden at the start are reached too.
void Walk(engine::SceneObject& o, const std::function<void(engine::SceneObject&)>& visit) {
    visit(o);
    for (engine::SceneObject* child : o.Children()) Walk(*child, visit);
}

// Compares a filled list with the catalogue's weapons of its kind, field by field, and
// collects its holders (each list must have holders of its own).
template <class Row, class Holder>
void ExpectCatalogue(const std::vector<Row>& rows, std::shared_ptr<Holder> Row::*holder,
                     const WeaponCatalogue& catalogue, WeaponKind kind,
                     std::set<const void*>& holders) {
    // Keeps the catalogue's order, so row i of a list must match the i-th weapon of its kind. For
    // heavy weapons, row 0 is compared with the RPG, although that is the fifth weapon of the
    // catalogue. The pointers stay valid because the catalogue is not changed here.
    std::vector<const CatalogueWeapon*> expected;
    for (const CatalogueWeapon& w : catalogue.weapons) {
        if (w.kind == kind) expected.push_back(&w);
    }
    // Must stop the comparison, not just record a failure: the loop indexes both lists by the same
    // i. The return leaves only this helper, and the caller goes on to the other lists.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i]->name);
        EXPECT_EQ(rows[i].name, expected[i]->name);
        EXPECT_EQ(rows[i].price, expected[i]->price);
        EXPECT_EQ(rows[i].upgradePrice, expected[i]->upgradePrice);
        EXPECT_EQ(rows[i].sprite, expected[i]->sprite);
        EXPECT_EQ(rows[i].isUnlocked, expected[i]->isUnlocked);
        // Not taken from the catalogue: a freshly filled row is never equipped.
        EXPECT_FALSE(rows[i].isEquipped);
        // The holder is reached through a member pointer because the two row types name that field
        // differently. A null one ends the comparison before the next line reads its level.
        ASSERT_NE(rows[i].*holder, nullptr);
        EXPECT_EQ((rows[i].*holder)->level, expected[i]->level);
        // insert() reports false for an address already in the set. The set is shared by all the
        // lists of a scene, so this also catches two panels that share a holder, where an upgrade
        // in one would change the other.
        EXPECT_TRUE(holders.insert((rows[i].*holder).get()).second) << "a holder shared";
    }
}

// Loads each scene in a game of its own and compares every weapon list found in it with the real
// catalogue.
TEST(CatalogueFile, EveryRowListOfEveryScene) {
    const WeaponCatalogue catalogue = WeaponCatalogue::FromAssets(TW_ASSETS_DIR);
    for (const char* name : {"Menu", "Level01", "Level02", "Level03", "Level04"}) {
        SCOPED_TRACE(name);
        GameFixture game;
        engine::Scene& scene = game.runtime.LoadScene(name);
        // New for each scene: the previous game is gone by then, and its holders' addresses may be
        // used again.
        std::set<const void*> holders;
        // Counts the lists compared. Without them, a scene in which the walk found no panel would
        // pass.
        int light = 0, heavy = 0;
        auto lights = [&](const std::vector<progression::ShopGuns>& rows) {
            ExpectCatalogue(rows, &progression::ShopGuns::weaponUpgradeHolder, catalogue,
                            WeaponKind::Light, holders);
            ++light;
        };
        auto heavies = [&](const std::vector<progression::HeavyShopGuns>& rows) {
            ExpectCatalogue(rows, &progression::HeavyShopGuns::HeavyweaponUpgradeHolder, catalogue,
                            WeaponKind::Heavy, holders);
            ++heavy;
        };
        // Hidden panels too: their lists are filled when the scene loads.
        for (engine::SceneObject* top : scene.Roots()) {
            Walk(*top, [&](engine::SceneObject& o) {
                if (auto* c = o.GetComponent<ShopPanel1>()) lights(c->weapons);
                if (auto* c = o.GetComponent<ShopPanel2>()) heavies(c->heavyWeapons);
                // This component holds lists of both kinds, so it adds one to each count.
                if (auto* c = o.GetComponent<WeaponShopRules>()) {
                    lights(c->weapons);
                    heavies(c->heavyWeapons);
                }
                if (auto* c = o.GetComponent<HeavyWeaponShopRules>()) heavies(c->HeavyWeapons);
                if (auto* c = o.GetComponent<InventoryPanel1>()) lights(c->weapons);
                if (auto* c = o.GetComponent<InventoryPanel2>()) heavies(c->Heavyweapons);
                if (auto* c = o.GetComponent<WeaponInventoryRules>()) {
                    lights(c->weapons);
                    heavies(c->heavyWeapons);
                }
                if (auto* c = o.GetComponent<HeavyWeaponInventoryRules>()) heavies(c->Heavyweapons);
            });
        }
        // The shop's or the inventory's five lists: two light, three heavy.
        EXPECT_EQ(light, 2);
        // In the menu: ShopPanel2, WeaponShopRules and HeavyWeaponShopRules, one heavy list each.
        // With four light and two heavy weapons, a scene has 2 * 4 + 3 * 2 = 14 separate holders.
        EXPECT_EQ(heavy, 3);
    }
}

}  // namespace
}  // namespace game::testing
