#pragma once

#include "engine/core/component.hpp"

namespace game {

/// Marks the menu's confirmation panel; it has no fields and no behaviour of its own.
class AreYouSure : public engine::Component {};

}  // namespace game
