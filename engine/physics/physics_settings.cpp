/*
 * Turns a JSON object of physics settings into a PhysicsSettings value. Parse starts from a
 * default-constructed value and overwrites just the fields whose keys appear, so a document may
 * name as few as it likes. Reader checks type and range on the way and throws LoadError at the
 * first bad entry, so a caller gets complete settings or an exception. Load puts file access in
 * front of Parse.
 */
#include "engine/physics/physics_settings.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/data/json_numbers.hpp"
#include "engine/data/json_reader.hpp"
#include "engine/data/load_error.hpp"

namespace engine {
namespace {

using Json = nlohmann::json;

// Holds references, not copies: the file name and the layer map must outlive it, as they do for
// the local one in Parse.
struct Reader {
    const std::string& file;
    const std::map<std::string, int, std::less<>>& layers;

    [[noreturn]] void Fail(const std::string& key, const std::string& what) const {
        throw LoadError(file + ": '" + key + "' " + what);
    }

    float Number(const Json& j, const std::string& key) const {
        if (!j.is_number()) Fail(key, "must be a number");
        std::optional<float> v = JsonFloat(j);
        if (!v) Fail(key, "must be a finite number");
        return *v;
    }

    Vec2 Vector(const Json& j, const std::string& key) const {
        if (!j.is_array() || j.size() != 2) Fail(key, "must be [x, y]");
        return {Number(j[0], key), Number(j[1], key)};
    }

    int Count(const Json& j, const std::string& key, int lo, int hi) const {
        std::optional<int> v = JsonInt(j, lo, hi);
        // The type test also refuses 8.0, which is whole in value but held by the JSON library as
        // a floating-point number.
        if (!j.is_number_integer() || !v) {
            Fail(key,
                 "must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
        }
        return *v;
    }

    // A string is looked up as a name, so "3" means a layer called 3, while the bare number 3 is
    // the index.
    int Layer(const Json& j, const std::string& key) const {
        if (j.is_string()) {
            auto it = layers.find(j.get<std::string>());
            if (it == layers.end()) Fail(key, "names no layer '" + j.get<std::string>() + "'");
            return it->second;
        }
        return Count(j, key, 0, 31);
    }
};

}  // namespace

// Sets or clears the pair in both rows, so the table reads the same whichever layer comes first:
// for 1 and 3, bit 3 of row 1 and bit 1 of row 3. The mask keeps index and shift within 0 to 31,
// so 33 wraps to 1.
void PhysicsSettings::SetLayersCollide(int a, int b, bool collide) {
    const auto ia = static_cast<std::size_t>(a & 31);
    const auto ib = static_cast<std::size_t>(b & 31);
    if (collide) {
        collides[ia] |= 1u << ib;
        collides[ib] |= 1u << ia;
    } else {
        collides[ia] &= ~(1u << ib);
        collides[ib] &= ~(1u << ia);
    }
}

PhysicsSettings PhysicsSettings::Load(const std::filesystem::path& file,
                                      const std::map<std::string, int, std::less<>>& layers) {
    // A missing file is no error and gives the defaults.
    if (!std::filesystem::exists(file)) return {};
    return Parse(ReadJsonFile(file), file.string(), layers);
}

PhysicsSettings PhysicsSettings::Parse(const Json& doc, const std::string& fileName,
                                       const std::map<std::string, int, std::less<>>& layers) {
    if (!doc.is_object()) throw LoadError(fileName + ": expected an object of settings");
    Reader read{fileName, layers};
    PhysicsSettings s;
    for (const auto& [key, value] : doc.items()) {
        if (key == "layers") {
            continue;  // checked by the runtime, which owns the layer names
        } else if (key == "gravity") {
            s.gravity = read.Vector(value, key);
        } else if (key == "velocityIterations") {
            s.velocityIterations = read.Count(value, key, 1, 100);
        } else if (key == "positionIterations") {
            s.positionIterations = read.Count(value, key, 1, 100);
        } else if (key == "allowSleep") {
            if (!value.is_boolean()) read.Fail(key, "must be true or false");
            s.allowSleep = value.get<bool>();
        } else if (key == "unlimitedRayLength") {
            s.unlimitedRayLength = read.Number(value, key);
            // Infinite rays are cut to this length; at 0 they would find only what holds their
            // origin.
            if (s.unlimitedRayLength <= 0 || s.unlimitedRayLength > 1e6f) {
                read.Fail(key, "must be above 0 and at most 1000000");
            }
        } else if (key == "worldBounds") {
            // With both keys present, a size of 2 rules out any extra one.
            if (!value.is_object() || !value.contains("min") || !value.contains("max") ||
                value.size() != 2) {
                read.Fail(key, "must be {\"min\": [x, y], \"max\": [x, y]}");
            }
            s.boundsMin = read.Vector(value["min"], key + ".min");
            s.boundsMax = read.Vector(value["max"], key + ".max");
            // Equal edges are refused too, so the bounds have an area.
            if (s.boundsMin.x >= s.boundsMax.x || s.boundsMin.y >= s.boundsMax.y) {
                read.Fail(key, "min must lie below and left of max");
            }
        } else if (key == "ignoreCollisions") {
            if (!value.is_array()) read.Fail(key, "must be a list of layer pairs");
            for (std::size_t i = 0; i < value.size(); ++i) {
                const Json& pair = value[i];
                std::string where = key + "[" + std::to_string(i) + "]";
                if (!pair.is_array() || pair.size() != 2)
                    read.Fail(where, "must be [layer, layer]");
                // Entries can only switch pairs off. A pair such as [2, 2] stops layer 2 from
                // colliding with itself.
                s.SetLayersCollide(read.Layer(pair[0], where), read.Layer(pair[1], where), false);
            }
        } else {
            // An unknown key stops the load, so a misspelt setting can't silently keep its
            // default.
            std::string message = fileName;
            message.append(": unknown setting '").append(key).append("'");
            throw LoadError(message);
        }
    }
    return s;
}

}  // namespace engine
