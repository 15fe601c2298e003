#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

namespace engine {

/// Reads the fields of one JSON object of a sound or music file and turns every mistake into
/// a LoadError naming the file and the field ("assets/sounds/Jump.json: layers[0].wave: ...").
/// Finish() rejects the names nobody asked for, so a misspelt field never passes silently.
class JsonFields {
  public:
    /// `path` is the object's place in the file ("" for the top level, "voices[2]", ...).
    JsonFields(const nlohmann::json& object, std::string_view file, std::string path);

    /// A number in [min, max]; `fallback` when absent.
    float Number(std::string_view key, float fallback, float min, float max);
    /// An integer in [min, max]; `fallback` when absent.
    long long Integer(std::string_view key, long long fallback, long long min, long long max);
    /// A string; `fallback` when absent.
    std::string String(std::string_view key, std::string_view fallback);
    /// A required non-empty array of at most `maxSize` entries.
    const nlohmann::json& Array(std::string_view key, std::size_t maxSize);
    /// Whether the field is present (and marks it as known).
    bool Has(std::string_view key);
    /// Throws for any field that was not read.
    void Finish() const;

    /// The full name of a field of this object, as error messages spell it.
    std::string FieldName(std::string_view key) const;
    [[noreturn]] void Fail(std::string_view key, std::string_view message) const;

  private:
    const nlohmann::json* Find(std::string_view key);

    const nlohmann::json& object_;
    std::string file_;
    std::string path_;
    std::set<std::string, std::less<>> read_;
};

/// Throws the LoadError for `file` and `field` (either may be empty).
[[noreturn]] void ThrowAudioDataError(std::string_view file, std::string_view field,
                                      std::string_view message);

/// Parses `text` as JSON through ParseJson; any error becomes a LoadError naming `file`.
nlohmann::json ParseAudioJson(std::string_view text, std::string_view file);

}  // namespace engine
