#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/math.hpp"
#include "engine/data/layer_mask.hpp"

namespace engine {

/// Layer 2 is left out of ray casts and overlaps that use the default mask.
inline constexpr int kIgnoreRaycastLayer = 2;

/// The layers a query looks at when it is given no mask: every layer but "IgnoreRaycast".
constexpr LayerMask DefaultRaycastLayers() {
    return {~(1u << kIgnoreRaycastLayer)};
}

/// How a scene's physics world behaves, read from assets/physics.json:
///
///     {"gravity": [0, -20],
///      "layers": {"Default": 0, "Player": 9, ...},
///      "ignoreCollisions": [["Player", "PlayerShot"], ["Enemy", 12]],
///      "worldBounds": {"min": [-500, -50], "max": [500, 500]},
///      "velocityIterations": 8, "positionIterations": 3, "allowSleep": true,
///      "unlimitedRayLength": 10000}
///
/// Every key is optional. "layers" names the layers (the runtime reads it); "ignoreCollisions"
/// lists the layer pairs, by name or number, whose colliders pass through each other; every
/// other pair touches.
struct PhysicsSettings {
    /// Acceleration of gravity in units per second squared; Earth's unless the file says.
    Vec2 gravity{0, -9.81f};
    /// Velocity solver passes per step: 8 is what the solver is tuned for.
    int velocityIterations = 8;
    /// Position correction passes per step: 3 keeps stacks steady at small cost.
    int positionIterations = 3;
    /// Whether bodies at rest stop being simulated until something touches them.
    bool allowSleep = true;
    /// Lower-left corner of the world bound (world units): a spawned copy whose body leaves
    /// the bound is deactivated, so a shot that never hits anything does not fly forever.
    Vec2 boundsMin{-500, -50};
    /// Upper-right corner of the world bound (world units).
    Vec2 boundsMax{500, 500};
    /// How far (world units) a ray cast of unlimited distance looks: well past the bound.
    float unlimitedRayLength = 10000;

    /// Whether colliders on layers `a` and `b` (0..31) touch.
    bool LayersCollide(int a, int b) const {
        return ((collides[static_cast<std::size_t>(a & 31)] >> (b & 31)) & 1u) != 0;
    }
    /// Lets the two layers touch or pass through each other (both orders).
    void SetLayersCollide(int a, int b, bool collide);

    /// Reads `file` (defaults when it does not exist). `layers` resolves layer names.
    /// Throws LoadError naming the file and the key on any bad value.
    static PhysicsSettings Load(const std::filesystem::path& file,
                                const std::map<std::string, int, std::less<>>& layers);
    /// The same from a parsed document; `fileName` is for messages.
    static PhysicsSettings Parse(const nlohmann::json& doc, const std::string& fileName,
                                 const std::map<std::string, int, std::less<>>& layers);

  private:
    /// collides[a] has bit b set when layers a and b touch.
    std::array<std::uint32_t, 32> collides = AllCollide();
    static constexpr std::array<std::uint32_t, 32> AllCollide() {
        std::array<std::uint32_t, 32> all{};
        for (auto& row : all) row = 0xFFFFFFFFu;
        return all;
    }
};

}  // namespace engine
