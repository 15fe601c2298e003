#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/data/describe.hpp"
#include "engine/render/draw_list.hpp"

namespace engine {

/// A particle emitter: sparks, dust, smoke, coin glints. Particles are launched from the
/// object's position along directions turned (and mirrored) with the object, live in the
/// world (they stay where they were launched when the object moves), fall with `gravity`
/// and change size and colour over their life. Every random choice comes from the engine's
/// random source, in frame ticks only, so a seeded run emits the same particles, drawn or not.
/// Scaled time drives it: a time scale of 0 freezes the particles.
///
/// Each cycle lasts `duration` seconds: `burst` particles at its start, `rate` per second
/// during it. With `loop` the next cycle follows, otherwise emission stops and the effect is
/// done once the last particle has died.
class ParticleEffect : public Component, public Drawable {
  public:
    /// Particles launched at once at the start of each cycle.
    int burst = 10;
    /// Particles per second during a cycle (0: bursts only).
    float rate = 0;
    /// Length of one cycle, seconds.
    float duration = 1;
    /// Starts the next cycle when one ends.
    bool loop = false;
    /// Starts playing on each activation (the first right after creation).
    bool playOnCreate = true;
    /// Lifetime of a particle, seconds: [min, max].
    Vec2 lifetime{0.4f, 0.8f};
    /// Launch speed, world units per second: [min, max].
    Vec2 speed{1, 3};
    /// Launch direction, degrees counter-clockwise from the object's +x axis: [min, max].
    Vec2 angle{0, 360};
    /// Particles start anywhere within this distance of the object, world units.
    float radius = 0;
    /// Downward acceleration, world units per second squared (negative rises).
    float gravity = 0;
    /// Velocity lost per second, as a fraction (0: none; 2: about 86% lost in a second).
    float drag = 0;
    /// Size at birth and at death, world units: a square's side, or a sprite's height.
    float startSize = 0.2f;
    float endSize = 0.05f;
    /// Colour at birth and at death (multiplies a sprite's pixels).
    Color startColor;
    Color endColor{1, 1, 1, 0};
    /// Sheet drawn for each particle, stepping through its frames over the particle's life;
    /// empty draws solid squares.
    std::string sprite;
    /// Drawing order, as for sprites.
    int sortingLayer = 0;
    int sortingOrder = 10;
    /// At most this many particles live at once; further launches are skipped.
    int maxParticles = 256;
    /// Deactivates the object once a non-looping effect is done (spawned effects are then
    /// reclaimed by the scene).
    bool deactivateWhenDone = false;

    static void Describe(Describer<ParticleEffect>& d);

    /// Starts from the beginning of a cycle; particles alive now keep flying.
    void Play();
    /// Stops launching; particles alive now live out their lives.
    void Stop();
    /// Removes every live particle.
    void Clear();
    /// Launching particles (a cycle is running).
    bool IsPlaying() const { return playing_; }
    /// Not launching and no particle alive.
    bool IsDone() const { return !playing_ && particles_.empty(); }
    /// Particles alive now.
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

    void OnActivate() override;
    void FrameTick() override;
    void Draw(DrawList& list) const override;

    struct Particle {
        Vec2 position;   ///< world units
        Vec2 velocity;   ///< world units per second
        float age = 0;   ///< seconds
        float life = 1;  ///< seconds
    };
    /// The live particles, oldest first.
    const std::vector<Particle>& Particles() const { return particles_; }

  private:
    void Launch(int count);

    std::vector<Particle> particles_;
    float cycleTime_ = 0;
    float toLaunch_ = 0;  // fractional particles owed by `rate`
    bool playing_ = false;
    bool burstPending_ = false;
};

}  // namespace engine
