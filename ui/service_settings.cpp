/*
 * Loads the service identifiers and link addresses from a JSON file, all or nothing: each value
 * goes through one checking helper, and the first bad one ends the load with a LoadError that
 * names the file and the entry.
 */
#include "ui/service_settings.hpp"

#include <nlohmann/json.hpp>

#include "engine/data/json_reader.hpp"
#include "engine/data/load_error.hpp"

namespace game {
namespace {

void Read(const nlohmann::json& doc, const char* group, const char* key, std::string& out,
          const std::string& source) {
    const auto g = doc.find(group);
    // The end() test must come first, since the iterator of a missing group can't be dereferenced.
    if (g == doc.end() || !g->is_object()) {
        throw engine::LoadError(source + ": '" + group + "' must be an object");
    }
    const auto v = g->find(key);
    // The type is tested before get, which on a number would throw the JSON library's own
    // exception instead of a LoadError.
    if (v == g->end() || !v->is_string() || v->get<std::string>().empty()) {
        throw engine::LoadError(source + ": '" + group + "." + key +
                                "' must be a non-empty string");
    }
    out = v->get<std::string>();
}

}  // namespace

ServiceSettings ServiceSettings::Load(const std::filesystem::path& file) {
    const std::string source = file.string();
    const nlohmann::json doc = engine::ReadJsonFile(file);
    // An array such as [] is valid JSON too; without this test the error would blame the 'ads'
    // group.
    if (!doc.is_object()) throw engine::LoadError(source + ": not a JSON object");
    ServiceSettings s;
    Read(doc, "ads", "appID", s.appID, source);
    Read(doc, "ads", "bannerViewAdId", s.bannerViewAdId, source);
    Read(doc, "ads", "fullScreenAdID", s.fullScreenAdID, source);
    Read(doc, "ads", "rewardedAdID", s.rewardedAdID, source);
    Read(doc, "links", "quellaronGe", s.quellaronGe, source);
    Read(doc, "links", "quellaronEn", s.quellaronEn, source);
    Read(doc, "links", "stickers", s.stickers, source);
    return s;
}

ServiceSettings ServiceSettings::FromAssets(const std::filesystem::path& assetsDir) {
    return Load(assetsDir / "services.json");
}

}  // namespace game
