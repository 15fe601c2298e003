/*
 * Reads the fields of one JSON object with type and range checks, throwing a LoadError at the
 * first mistake. The typed readers look their key up through Find, which also records it in read_.
 * Finish compares the object's keys with that record, so it belongs after the last read: a key not
 * yet asked for counts as unknown.
 */
#include "engine/audio/json_fields.hpp"

#include <cmath>

#include "engine/data/json_reader.hpp"
#include "engine/data/load_error.hpp"

namespace engine {

// With file "a.json", field "gate" and message "missing" the text is "a.json: gate: missing"; an
// empty field gives "a.json: missing".
void ThrowAudioDataError(std::string_view file, std::string_view field, std::string_view message) {
    std::string text(file);
    if (!field.empty()) {
        text += ": ";
        text += field;
    }
    text += ": ";
    text += message;
    throw LoadError(text);
}

nlohmann::json ParseAudioJson(std::string_view text, std::string_view file) {
    return ParseJson(text, std::string(file));
}

// The object is held by reference and must outlive this reader; file and path are copied.
JsonFields::JsonFields(const nlohmann::json& object, std::string_view file, std::string path)
    : object_(object), file_(file), path_(std::move(path)) {
    if (!object_.is_object()) ThrowAudioDataError(file_, path_, "expected an object");
}

std::string JsonFields::FieldName(std::string_view key) const {
    if (path_.empty()) return std::string(key);
    return path_ + "." + std::string(key);
}

void JsonFields::Fail(std::string_view key, std::string_view message) const {
    ThrowAudioDataError(file_, FieldName(key), message);
}

const nlohmann::json* JsonFields::Find(std::string_view key) {
    // Recorded even when the key is absent or its value later fails a check.
    read_.emplace(key);
    const auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

bool JsonFields::Has(std::string_view key) {
    return Find(key) != nullptr;
}

float JsonFields::Number(std::string_view key, float fallback, float min, float max) {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) return fallback;
    if (!value->is_number()) Fail(key, "expected a number");
    const double number = value->get<double>();
    // The range is checked as a double, before narrowing to float can round the value.
    if (!std::isfinite(number) || number < min || number > max) {
        Fail(key, "must be between " + nlohmann::json(min).dump() + " and " +
                      nlohmann::json(max).dump() + ", is " + value->dump());
    }
    return static_cast<float>(number);
}

long long JsonFields::Integer(std::string_view key, long long fallback, long long min,
                              long long max) {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) return fallback;
    // A number written as 2.0 is stored as floating point and is rejected here.
    if (!value->is_number_integer()) Fail(key, "expected an integer");
    bool inRange = false;
    // Read as signed, 18446744073709551615 would become -1 and could pass the range check, so
    // unsigned values are compared unsigned. A min of 0 or below needs no test there.
    if (value->is_number_unsigned()) {
        const auto number = value->get<unsigned long long>();
        inRange = number <= static_cast<unsigned long long>(max) &&
                  (min <= 0 || number >= static_cast<unsigned long long>(min));
    } else {
        const auto number = value->get<long long>();
        inRange = number >= min && number <= max;
    }
    if (!inRange) {
        Fail(key, "must be between " + std::to_string(min) + " and " + std::to_string(max) +
                      ", is " + value->dump());
    }
    return value->get<long long>();
}

std::string JsonFields::String(std::string_view key, std::string_view fallback) {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) return std::string(fallback);
    if (!value->is_string()) Fail(key, "expected a string");
    return value->get<std::string>();
}

// The returned reference points into the caller's JSON, not a copy.
const nlohmann::json& JsonFields::Array(std::string_view key, std::size_t maxSize) {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) Fail(key, "missing");
    if (!value->is_array() || value->empty()) Fail(key, "expected a non-empty list");
    if (value->size() > maxSize) {
        Fail(key, "at most " + std::to_string(maxSize) + " entries, has " +
                      std::to_string(value->size()));
    }
    return *value;
}

void JsonFields::Finish() const {
    for (const auto& [key, value] : object_.items()) {
        // Only this object's own keys are checked; nested objects need their own reader.
        if (read_.find(key) == read_.end()) Fail(key, "unknown field");
    }
}

}  // namespace engine
