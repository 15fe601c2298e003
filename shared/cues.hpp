#pragma once

// Sound cues go through the scene's sound manager, which a component takes once (on creation
// or activation) and which a scene may lack; then the cue is silent:
//
//     PlayCue(soundManager, &SoundManagerScript::JUMP);
//
// Written over the manager's type so that every game folder may use it without depending on
// the folder the manager lives in.

#include <string>

#include "engine/core/ref.hpp"

namespace game {

template <class Manager>
void PlayCue(Manager* manager, std::string Manager::*cue) {
    if (manager) manager->Play(manager->*cue);
}

template <class Manager>
void PlayCue(const engine::Ref<Manager>& manager, std::string Manager::*cue) {
    PlayCue(manager.Get(), cue);
}

}  // namespace game
