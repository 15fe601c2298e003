#pragma once

// What the hero's body and moves allow, as the bot counts with them (the hero's run, jump
// and double jump, with margins), in world units.

namespace app::reach {

inline constexpr float kHalfWidth = 0.45f;  ///< half the hero's width, with a margin
inline constexpr float kHeight = 1.8f;      ///< from the feet to the top of the head
inline constexpr float kSingleJump = 3.1f;  ///< a first jump lifts the feet this high
inline constexpr float kDoubleJump = 5.8f;  ///< a jump and a double jump at its top
inline constexpr float kJumpAcross = 4;     ///< gap a running jump and a double jump cross
inline constexpr float kStepUp = 1.2f;      ///< a goal this far above the feet needs a climb
inline constexpr float kSight = 9.5f;       ///< the auto-aim looks 10 units far
inline constexpr float kArmHeight = 1.2f;   ///< from the hero's feet to his gun
inline constexpr float kBodyHeight = 0.5f;  ///< from an enemy's feet to where shots aim

}  // namespace app::reach
