#pragma once

#include <optional>
#include <string>
#include <utility>

namespace progression::save {

/// A value, or the one-line reason why there is none.
template <class T>
struct Result {
    std::optional<T> value;  ///< set on success
    std::string error;       ///< set on failure: one line, no trailing newline

    static Result Ok(T v) { return Result{std::optional<T>(std::move(v)), {}}; }
    static Result Fail(std::string why) { return Result{std::nullopt, std::move(why)}; }
    bool Ok() const { return value.has_value(); }
};

}  // namespace progression::save
