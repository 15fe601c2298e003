#pragma once

// Numbers read from data files, converted only when they fit. Converting a double that a file
// wrote as 1e300 to float, or 4294967312 to int, is undefined behaviour (and in practice an
// infinity or a wrapped value), so every reader asks these first.

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace engine {

/// The number as a float when it is one and is finite in float range; else nullopt.
inline std::optional<float> JsonFloat(const nlohmann::json& j) {
    if (!j.is_number()) return std::nullopt;
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(v);
}

/// The number as an int when it is a whole number within [lo, hi]; else nullopt. Read without
/// passing through a narrower type, so that large values never wrap into range.
inline std::optional<int> JsonInt(const nlohmann::json& j, int lo = std::numeric_limits<int>::min(),
                                  int hi = std::numeric_limits<int>::max()) {
    if (j.is_number_unsigned()) {
        const std::uint64_t v = j.get<std::uint64_t>();
        if (hi < 0 || v > static_cast<std::uint64_t>(hi) ||
            (lo > 0 && v < static_cast<std::uint64_t>(lo))) {
            return std::nullopt;
        }
        return static_cast<int>(v);
    }
    if (j.is_number_integer()) {
        const std::int64_t v = j.get<std::int64_t>();
        if (v < lo || v > hi) return std::nullopt;
        return static_cast<int>(v);
    }
    if (j.is_number_float()) {
        const double v = j.get<double>();
        if (!std::isfinite(v) || std::floor(v) != v || v < lo || v > hi) return std::nullopt;
        return static_cast<int>(v);
    }
    return std::nullopt;
}

}  // namespace engine
