#pragma once

#include <string_view>

#include "engine/core/ref.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/body_2d.hpp"
#include "shared/cues.hpp"

namespace game {

class Victim;

/// The hero: the active object tagged "Player" (his root, which carries his health, his
/// movement and his body), or null. Every component that looks for him looks here.
engine::SceneObject* FindHero(const engine::Scene& scene);

/// What the enemies' and the bosses' attacks touch on the hero, found once when they are
/// activated: his root object, his health and his body, and the scene's sound manager for
/// the cues of their hits. Every call does nothing for a part the scene lacks.
struct HeroLink {
    engine::Ref<engine::SceneObject> object;
    engine::Ref<Victim> health;
    engine::Ref<engine::Body2D> body;
    engine::Ref<CuePlayer> soundManager;
    std::string_view source;  ///< what the hits are, as a fight report names them ("bullets")

    /// `source` names the hitter that holds this link; it must outlive the link (a literal).
    void Find(const engine::Scene& scene, std::string_view hitter);

    /// Plays one of the sound manager's cues, e.g. &CuePlayer::BULLETHIT.
    void Play(Cue cue) const { PlayCue(soundManager, cue); }

    /// Lowers the hero's health by `damage`.
    void Hurt(float damage) const;
    /// The hero's short loss of steering.
    void DamageEffect(float seconds) const;
    /// The hero's body, or null.
    engine::Body2D* Body() const { return body.Get(); }
    /// Sets the hero's body velocity (knock-back).
    void Throw(engine::Vec2 velocity) const;
};

}  // namespace game
