#pragma once

#include <cstdint>

namespace engine {

/// A set of layers 0..31 (physics queries, ground checks).
struct LayerMask {
    std::uint32_t bits = 0;

    static constexpr LayerMask All() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask Of(int layer) { return {1u << (layer & 31)}; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && ((bits >> layer) & 1u) != 0;
    }
    friend constexpr bool operator==(LayerMask a, LayerMask b) = default;
};

}  // namespace engine
