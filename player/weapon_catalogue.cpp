/*
 * Reads a JSON weapon list, checks it against kWeaponTable and hands it out by id or as row data
 * for one kind. Load passes each list element with its index to ReadWeapon, which takes the fields
 * through an EntryReader; the first bad value ends the load with an engine::LoadError. In a loaded
 * catalogue the index, the table position and the WeaponId value agree, and lookups rest on that.
 * The codec at the end reads the file again for each field it compiles.
 */
#include "player/weapon_catalogue.hpp"

#include <cmath>
#include <fstream>

#include "engine/data/load_error.hpp"
#include "player/weapon_table.hpp"

namespace game {
namespace {

// Level's error text spells this number out, so the two must change together.
constexpr int kHighestLevel = 4;
constexpr std::size_t kWeaponCount = std::size(kWeaponTable);

// "AK, M4, Pistol, Shotgun, RPG, M32": the ids in the order the file lists them.
std::string TableIds() {
    std::string ids;
    for (const WeaponEntry& w : kWeaponTable) ids += std::string(ids.empty() ? "" : ", ") + w.key;
    return ids;
}

// Matches the whole key, case included, so "ak" gives null; each caller then words its own error.
const WeaponEntry* EntryById(const std::string& id) {
    for (const WeaponEntry& w : kWeaponTable) {
        if (id == w.key) return &w;
    }
    return nullptr;
}

// Keeps the entry by reference, so the parsed document must outlive it. Each getter returns a
// checked value or leaves through Fail, so no half-read weapon reaches the catalogue.
class EntryReader {
  public:
    EntryReader(const engine::Json& entry, std::string where)
        : entry_(entry), where_(std::move(where)) {}

    [[noreturn]] void Fail(const std::string& field, const std::string& message) const {
        throw engine::LoadError(where_ + ": field '" + field + "': " + message);
    }

    const engine::Json& Get(const char* field) const {
        auto it = entry_.find(field);
        if (it == entry_.end()) Fail(field, "missing");
        return *it;
    }

    std::string Text(const char* field) const {
        const engine::Json& v = Get(field);
        if (!v.is_string() || v.get<std::string>().empty()) {
            Fail(field, "expected a non-empty string, found " + v.dump());
        }
        return v.get<std::string>();
    }

    float Coins(const char* field) const {
        const engine::Json& v = Get(field);
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0) {
            Fail(field, "expected a number of coins, at least 0, found " + v.dump());
        }
        return v.get<float>();
    }

    bool Flag(const char* field) const {
        const engine::Json& v = Get(field);
        if (!v.is_boolean()) Fail(field, "expected true or false, found " + v.dump());
        return v.get<bool>();
    }

    int Level(const char* field) const {
        const engine::Json& v = Get(field);
        // The range is tested as long long before narrowing: 4294967298 cut to a 32-bit int would
        // be 2 and pass. 2.0 is refused as well, since the parser makes it a float.
        if (!v.is_number_integer() || v.get<long long>() < 0 ||
            v.get<long long>() > kHighestLevel) {
            Fail(field, "expected a whole number from 0 to 4, found " + v.dump());
        }
        return v.get<int>();
    }

    WeaponKind Kind(const char* field) const {
        const engine::Json& v = Get(field);
        if (v == "light") return WeaponKind::Light;
        if (v == "heavy") return WeaponKind::Heavy;
        Fail(field, "expected \"light\" or \"heavy\", found " + v.dump());
    }

  private:
    const engine::Json& entry_;
    std::string where_;
};

// The weapon at `position` of the list must be the table's weapon there: the rows, the saves
// and the hero's weapon lists all match weapons by position.
WeaponId ReadId(const EntryReader& read, std::size_t position) {
    const std::string id = read.Text("id");
    const WeaponEntry* entry = EntryById(id);
    if (!entry) {
        read.Fail("id", "unknown weapon \"" + id + "\" (the weapons are " + TableIds() + ")");
    }
    // The bound is tested first, so a seventh entry fails here instead of reading past the table.
    // A repeat fails too: a second "AK" at index 1 meets the key "M4".
    if (position >= kWeaponCount || kWeaponTable[position].key != id) {
        read.Fail("id", "\"" + id + "\" out of place: the weapons are " + TableIds() +
                            ", each once and in this order");
    }
    return entry->id;
}

CatalogueWeapon ReadWeapon(const engine::Json& entry, const std::string& where,
                           std::size_t position) {
    if (!entry.is_object()) throw engine::LoadError(where + ": expected an object");
    static const char* const kFields[] = {"id",           "name",   "kind",       "price",
                                          "upgradePrice", "sprite", "isUnlocked", "level"};
    EntryReader read(entry, where);
    // Runs before the fields are read, so a misspelt "prise" is reported under that name rather
    // than as a missing "price". A new field has to join kFields, or files that use it are
    // refused.
    for (const auto& [key, value] : entry.items()) {
        bool known = false;
        for (const char* field : kFields) known = known || key == field;
        if (!known) read.Fail(key, "unknown field");
    }
    CatalogueWeapon w;
    w.id = ReadId(read, position);
    w.name = read.Text("name");
    w.kind = read.Kind("kind");
    // Needs w.id, which is why the id is read before the kind. The table has false for the AK, so
    // "heavy" there compares true with false and fails.
    if ((w.kind == WeaponKind::Heavy) != EntryOf(w.id).heavy) {
        read.Fail("kind", std::string("the hero holds the ") + EntryOf(w.id).key + " as a " +
                              (EntryOf(w.id).heavy ? "heavy" : "light") + " weapon");
    }
    w.price = read.Coins("price");
    w.upgradePrice = read.Coins("upgradePrice");
    w.sprite = read.Text("sprite");
    w.isUnlocked = read.Flag("isUnlocked");
    w.level = read.Level("level");
    return w;
}

}  // namespace

WeaponCatalogue WeaponCatalogue::Load(const std::filesystem::path& file) {
    const std::string source = file.string();
    std::ifstream in(file);
    if (!in) throw engine::LoadError(source + ": cannot be read");
    // With false as the last argument a syntax error gives a discarded value instead of an
    // exception, so the check below can name the file.
    engine::Json doc = engine::Json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        throw engine::LoadError(source + ": not a JSON object");
    }
    auto list = doc.find("weapons");
    if (list == doc.end() || !list->is_array()) {
        throw engine::LoadError(source + ": field 'weapons': expected a list of weapons");
    }
    WeaponCatalogue catalogue;
    for (std::size_t i = 0; i < list->size(); ++i) {
        catalogue.weapons.push_back(
            ReadWeapon((*list)[i], source + ": weapons[" + std::to_string(i) + "]", i));
    }
    // Every weapon the hero can hold needs its name, price and picture.
    if (catalogue.weapons.size() < kWeaponCount) {
        // ReadId has matched each position already, so the size is the index of the first weapon
        // left out: four entries give kWeaponTable[4], the RPG.
        throw engine::LoadError(source + ": field 'weapons': no weapon \"" +
                                kWeaponTable[catalogue.weapons.size()].key +
                                "\" (the weapons are " + TableIds() + ")");
    }
    return catalogue;
}

// The cast works as an index because weapon_table.hpp asserts that ids equal table positions and
// Load accepts no other order. On an unfilled catalogue at() throws std::out_of_range.
const CatalogueWeapon& WeaponCatalogue::Of(WeaponId id) const {
    return weapons.at(static_cast<std::size_t>(id));
}

WeaponCatalogue WeaponCatalogue::FromAssets(const std::filesystem::path& assetsDir) {
    return Load(assetsDir / "weapons.json");
}

// Row numbers restart for each kind: the RPG, at index 4 of the catalogue, becomes heavy row 0.
engine::Json WeaponCatalogue::Rows(WeaponKind kind) const {
    const char* holder =
        kind == WeaponKind::Light ? "weaponUpgradeHolder" : "HeavyweaponUpgradeHolder";
    engine::Json rows = engine::Json::array();
    for (const CatalogueWeapon& w : weapons) {
        if (w.kind != kind) continue;
        // The keys must match the names the row types describe. The double braces around the level
        // make the object {"level": 0}; single ones would make the array ["level", 0].
        rows.push_back({{"name", w.name},
                        {"price", w.price},
                        {"upgradePrice", w.upgradePrice},
                        {"sprite", w.sprite},
                        {"isUnlocked", w.isUnlocked},
                        {holder, {{"level", w.level}}}});
    }
    return rows;
}

}  // namespace game

namespace engine {

FieldSetter<game::CatalogueWeapon> FieldCodec<game::CatalogueWeapon>::Compile(const Json& j,
                                                                              CompileScope& scope) {
    if (!j.is_string()) {
        throw FieldError("expected the id of a weapon of weapons.json, found " + j.dump());
    }
    const game::WeaponEntry* entry = game::EntryById(j.get<std::string>());
    if (!entry) {
        throw FieldError("unknown weapon " + j.dump() + " (the weapons are " + game::TableIds() +
                         ")");
    }
    if (scope.AssetsDir().empty()) throw FieldError("no assets folder to read weapons.json in");
    game::CatalogueWeapon weapon;
    try {
        weapon = game::WeaponCatalogue::FromAssets(scope.AssetsDir()).Of(entry->id);
    } catch (const LoadError& e) {
        // Rethrown as FieldError, the type this codec uses for its other failures as well.
        throw FieldError(e.what());
    }
    // The setter outlives this call, so it captures the weapon by value.
    return [weapon](game::CatalogueWeapon& field, const InstanceLinks&) { field = weapon; };
}

}  // namespace engine
