#pragma once

// The row lists of the shop and inventory browsers as scene data. A browser's list field
// names the catalogue rather than writing the weapons out:
//
//     {"type": "ShopPanel1", "weapons": "catalogue", ...}
//
// fills it, when the file is loaded, with the light weapons of assets/weapons.json in their
// order (a heavy list with the heavy ones), so that no scene or template writes a weapon's
// name or price again. Include this header wherever such a list is described.

#include <vector>

#include "engine/data/describe.hpp"
#include "progression/save/shop_guns.hpp"

namespace engine {

template <>
struct FieldCodec<std::vector<progression::ShopGuns>> {
    static FieldSetter<std::vector<progression::ShopGuns>> Compile(const Json& j,
                                                                   CompileScope& scope);
};

template <>
struct FieldCodec<std::vector<progression::HeavyShopGuns>> {
    static FieldSetter<std::vector<progression::HeavyShopGuns>> Compile(const Json& j,
                                                                        CompileScope& scope);
};

}  // namespace engine
