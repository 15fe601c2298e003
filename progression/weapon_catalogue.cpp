/*
 * Reads the weapon list from a JSON file, checks it strictly and turns it into the row data that
 * the shop and inventory lists are made of. Load opens and parses the file, then passes each entry
 * to ReadWeapon, which pulls the fields through an EntryReader. The first problem ends the load
 * with a LoadError that says where it is, so a catalogue is returned complete or not at all. Rows
 * later filters the loaded weapons by kind without changing their order.
 */
#include "progression/weapon_catalogue.hpp"

#include <cmath>
#include <fstream>

#include "engine/data/load_error.hpp"

namespace game {
namespace {

// The message in Level spells this limit out as text, and LevelBadgeColor has colours for levels 0
// to 4 only, so a higher limit needs changes there too.
constexpr int kHighestLevel = 4;

// Checked access to the fields of one entry. It keeps a reference to the entry, which must outlive
// the reader, and a copy of the place text that starts each error, as in "weapons.json:
// weapons[2]: field 'price': missing".
class EntryReader {
  public:
    EntryReader(const engine::Json& entry, std::string where)
        : entry_(entry), where_(std::move(where)) {}

    [[noreturn]] void Fail(const std::string& field, const std::string& message) const {
        throw engine::LoadError(where_ + ": field '" + field + "': " + message);
    }

    const engine::Json& Get(const char* field) const {
        auto it = entry_.find(field);
        // Fail never returns, so the iterator is dereferenced only when the field was found.
        if (it == entry_.end()) Fail(field, "missing");
        return *it;
    }

    std::string Text(const char* field) const {
        const engine::Json& v = Get(field);
        // The type is tested before the value is read, so a number or null ends in a LoadError
        // with its place and not in the JSON library's own type error.
        if (!v.is_string() || v.get<std::string>().empty()) {
            Fail(field, "expected a non-empty string, found " + v.dump());
        }
        return v.get<std::string>();
    }

    float Coins(const char* field) const {
        const engine::Json& v = Get(field);
        // Zero and fractions such as 99.5 pass; -1 and the text "100" do not.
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
        // A number written as 2.0 is refused, since JSON parsing makes it a float. The range is
        // tested as long long, so 4294967297 is rejected and not narrowed to 1.
        if (!v.is_number_integer() || v.get<long long>() < 0 ||
            v.get<long long>() > kHighestLevel) {
            Fail(field, "expected a whole number from 0 to 4, found " + v.dump());
        }
        return v.get<int>();
    }

    WeaponKind Kind(const char* field) const {
        const engine::Json& v = Get(field);
        // A value that is not a string equals neither word and falls through to Fail. The match is
        // exact, so "Light" is refused.
        if (v == "light") return WeaponKind::Light;
        if (v == "heavy") return WeaponKind::Heavy;
        Fail(field, "expected \"light\" or \"heavy\", found " + v.dump());
    }

  private:
    const engine::Json& entry_;
    std::string where_;
};

CatalogueWeapon ReadWeapon(const engine::Json& entry, const std::string& where) {
    if (!entry.is_object()) throw engine::LoadError(where + ": expected an object");
    static const char* const kFields[] = {"name",   "kind",       "price", "upgradePrice",
                                          "sprite", "isUnlocked", "level"};
    EntryReader read(entry, where);
    // Unknown names are looked for before any field is read, so a misspelt "pirce" is reported by
    // that name and not as a missing "price".
    for (const auto& [key, value] : entry.items()) {
        bool known = false;
        for (const char* field : kFields) known = known || key == field;
        if (!known) read.Fail(key, "unknown field");
    }
    CatalogueWeapon w;
    w.name = read.Text("name");
    w.kind = read.Kind("kind");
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
    // With exceptions turned off, malformed text gives a discarded value, which the next test
    // turns into a LoadError.
    engine::Json doc = engine::Json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        throw engine::LoadError(source + ": not a JSON object");
    }
    auto list = doc.find("weapons");
    if (list == doc.end() || !list->is_array()) {
        throw engine::LoadError(source + ": field 'weapons': expected a list of weapons");
    }
    WeaponCatalogue catalogue;
    bool light = false, heavy = false;
    for (std::size_t i = 0; i < list->size(); ++i) {
        CatalogueWeapon w = ReadWeapon((*list)[i], source + ": weapons[" + std::to_string(i) + "]");
        (w.kind == WeaponKind::Light ? light : heavy) = true;
        catalogue.weapons.push_back(std::move(w));
    }
    // The browsers show one row of each list at a time: neither list may be empty.
    if (!light || !heavy) {
        // Names the kind that is lacking. An empty list leaves both flags false and is reported as
        // lacking a light weapon.
        throw engine::LoadError(source + ": field 'weapons': needs at least one " +
                                (light ? "heavy" : "light") + " weapon");
    }
    return catalogue;
}

WeaponCatalogue WeaponCatalogue::FromAssets(const std::filesystem::path& assetsDir) {
    return Load(assetsDir / "weapons.json");
}

engine::Json WeaponCatalogue::Rows(WeaponKind kind) const {
    // These keys must match the holder members that LevelOf reads in the two row types, including
    // the lower-case w in the heavy one.
    const char* holder =
        kind == WeaponKind::Light ? "weaponUpgradeHolder" : "HeavyweaponUpgradeHolder";
    engine::Json rows = engine::Json::array();
    for (const CatalogueWeapon& w : weapons) {
        if (w.kind != kind) continue;
        // The inner braces build a nested object: a light weapon of level 2 gets
        // "weaponUpgradeHolder": {"level": 2}. The kind itself is left out, since a list holds one
        // kind only.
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
