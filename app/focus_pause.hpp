#pragma once

namespace engine {
class Runtime;
class SdlPlatform;
}  // namespace engine

namespace app {

/// The game's answer to losing the window's focus: the active, interactable object named
/// "PauseButton" is clicked (in a level, its pause menu opens). Returns whether it was.
bool ClickPauseButton(engine::Runtime& runtime);

/// Makes `platform` click the pause button whenever the window loses focus.
void PauseOnFocusLoss(engine::SdlPlatform& platform);

}  // namespace app
