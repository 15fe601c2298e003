#pragma once

namespace engine {
class Collider2D;
class SceneObject;
class Template;
}  // namespace engine

namespace game {

class CuePlayer;

/// What one of the hero's bullets carries into a hit.
struct BulletHit {
    int damage = 0;
    float impactForce = 0;                         ///< knock-back speed given to a walking enemy
    const engine::Template* particles = nullptr;   ///< hit effect, on every contact
    const engine::Template* damageText = nullptr;  ///< floating number
    const engine::Template* explosionParticle = nullptr;  ///< hit in a boss's back
    const engine::Template* armorPrefab = nullptr;        ///< hit on a boss's armour
    CuePlayer* soundManager = nullptr;
    bool playHitCue = false;  ///< "BulletHit" on every contact (the rifles' bullets)
    float travelX = 0;        ///< the bullet's x velocity: which side of a boss it came from
};

/// The hit of `bullet` on the collider `other`, then the bullet's end: the hit effect; on an
/// enemy or boss layer a floating number; damage to what ShotTargetOf says the shot hurts (a
/// boss through its armour) and knock-back for a regular enemy ("Tuntula" pushed sideways
/// only, the others up and away); the bullet's object is deactivated whatever it touched.
void ResolveBulletHit(engine::SceneObject& bullet, engine::Collider2D& other, const BulletHit& hit);

}  // namespace game
