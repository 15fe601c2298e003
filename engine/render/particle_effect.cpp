/*
 * Simulates a particle emitter and queues its particles for drawing. Each frame tick first ages,
 * moves and removes the live particles, then advances a cycle clock that decides how many new ones
 * to launch. Play and Stop only set the state that the next tick reads, so nothing is launched
 * until a tick with positive time runs. Drawing reads the particle list without changing it.
 */
#include "engine/render/particle_effect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/render/sprite_library.hpp"

namespace engine {
namespace {

// However large the data's numbers, one frame launches a bounded number of particles.
constexpr int kMaxLaunchPerFrame = 1024;

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace

void ParticleEffect::Describe(Describer<ParticleEffect>& d) {
    d.Field("burst", &ParticleEffect::burst, NonNegative());
    d.Field("rate", &ParticleEffect::rate, NonNegative());
    d.Field("duration", &ParticleEffect::duration, Positive());
    d.Field("loop", &ParticleEffect::loop);
    d.Field("playOnCreate", &ParticleEffect::playOnCreate);
    d.Field("lifetime", &ParticleEffect::lifetime, NonNegative());
    d.Field("speed", &ParticleEffect::speed);
    d.Field("angle", &ParticleEffect::angle);
    d.Field("radius", &ParticleEffect::radius);
    d.Field("gravity", &ParticleEffect::gravity);
    d.Field("drag", &ParticleEffect::drag);
    d.Field("startSize", &ParticleEffect::startSize);
    d.Field("endSize", &ParticleEffect::endSize);
    d.Field("startColor", &ParticleEffect::startColor);
    d.Field("endColor", &ParticleEffect::endColor);
    d.Field("sprite", &ParticleEffect::sprite);
    d.Field("sortingLayer", &ParticleEffect::sortingLayer);
    d.Field("sortingOrder", &ParticleEffect::sortingOrder);
    d.Field("maxParticles", &ParticleEffect::maxParticles, NonNegative());
    d.Field("deactivateWhenDone", &ParticleEffect::deactivateWhenDone);
    d.Operation("Play", &ParticleEffect::Play);
    d.Operation("Stop", &ParticleEffect::Stop);
    d.Operation("Clear", &ParticleEffect::Clear);
}

void ParticleEffect::Play() {
    playing_ = true;
    // The burst is only marked here and launched by the next tick, so two calls before that tick
    // still give one burst.
    burstPending_ = true;
    cycleTime_ = 0;
    toLaunch_ = 0;
}

void ParticleEffect::Stop() {
    playing_ = false;
    // Cancels a burst that no tick has launched yet, so Play followed at once by Stop emits
    // nothing.
    burstPending_ = false;
}

void ParticleEffect::Clear() {
    particles_.clear();
}

void ParticleEffect::OnActivate() {
    if (playOnCreate) Play();
}

void ParticleEffect::FrameTick() {
    const float dt = DeltaTime();
    if (dt <= 0) return;

    // Age and move first, so particles launched this frame start exactly at the emitter.
    const float keep = drag > 0 ? std::exp(-drag * dt) : 1.0f;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        // Decay factors multiply across ticks, so drag alone slows a particle equally at any frame
        // rate: with drag 2, two ticks of 0.25 s keep 0.607 each, 0.368 together, the same as one
        // tick of 0.5 s.
        p.velocity = p.velocity * keep;
        p.position += p.velocity * dt;
    }
    // Keeps the order of the survivors, so the list stays oldest first.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });

    if (playing_) {
        if (burstPending_) {
            burstPending_ = false;
            Launch(burst);
        }
        // A duration of zero or less gives an empty cycle: the burst still launches, then playing
        // ends in the same tick, even with loop set.
        const float cycle = std::max(duration, 0.0f);
        const float before = cycleTime_;
        cycleTime_ += dt;
        // Rate-launches belong to the part of this frame inside the cycle.
        float inside = std::min(cycleTime_, cycle) - std::min(before, cycle);
        if (rate > 0 && inside > 0) {
            // The fraction is carried over: rate 30 over 0.05 s owes 1.5, so one particle launches
            // and 0.5 waits. Capping before the conversion keeps a huge rate within int range.
            toLaunch_ = std::min(toLaunch_ + rate * inside, static_cast<float>(kMaxLaunchPerFrame));
            int whole = static_cast<int>(toLaunch_);
            toLaunch_ -= static_cast<float>(whole);
            Launch(whole);
        }
        if (cycleTime_ >= cycle) {
            if (loop && cycle > 0) {
                // Keeps the overshoot so that cycles stay in phase. A frame spanning several
                // cycles still starts one burst: with duration 1, a clock of 2.3 wraps to 0.3.
                cycleTime_ = std::fmod(cycleTime_ - cycle, cycle);
                Launch(burst);
            } else {
                playing_ = false;
            }
        }
    }

    // Checked after launching, so particles born in this tick keep the object active.
    if (deactivateWhenDone && !loop && IsDone()) Object().SetActive(false);
}

void ParticleEffect::Launch(int count) {
    count = std::min(count, kMaxLaunchPerFrame);
    // Negative when maxParticles was lowered below the live count; the check below then launches
    // nothing.
    const int room = std::max(maxParticles, 0) - static_cast<int>(particles_.size());
    count = std::min(count, room);
    if (count <= 0) return;
    Random& random = GetRuntime().GetRandom();
    const Affine2D world = Object().WorldTransform();
    for (int i = 0; i < count; ++i) {
        Particle p;
        // The order of the random draws is part of a seeded run's result: adding, removing or
        // swapping one changes every later particle.
        float a = random.Range(angle.x, angle.y) * kDegToRad;
        // The object's rotation turns the direction and a negative scale mirrors it; its
        // size does not change the speed.
        Vec2 dir = world.ApplyVector({std::cos(a), std::sin(a)}).Normalized();
        p.velocity = dir * random.Range(speed.x, speed.y);
        p.position = world.offset;
        if (radius > 0) {
            float t = random.Range(0.0f, 360.0f) * kDegToRad;
            // The square root spreads particles evenly over the disc's area. Half the radius holds
            // a quarter of the area, and a draw of 0.25 gives exactly half the radius.
            float r = radius * std::sqrt(random.Range(0.0f, 1.0f));
            p.position += Vec2{std::cos(t), std::sin(t)} * r;
        }
        // The floor keeps the division by life in Draw away from zero.
        p.life = std::max(random.Range(lifetime.x, lifetime.y), 1e-3f);
        particles_.push_back(p);
    }
}

void ParticleEffect::Draw(DrawList& list) const {
    SpriteLibrary* library = sprite.empty() ? nullptr : GetRuntime().Service<SpriteLibrary>();
    const SpriteSheet* sheet = library ? library->Find(sprite) : nullptr;
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        const float size = std::max(Lerp(startSize, endSize, t), 0.0f);
        const Color color = Lerp(startColor, endColor, t);
        if (sprite.empty()) {
            const Vec2 half{size * 0.5f, size * 0.5f};
            list.AddRect(DrawSpace::World, sortingLayer, sortingOrder,
                         {p.position - half, p.position + half, color});
            continue;
        }
        SpriteItem item;
        item.sheet = sprite;
        float scale = size;
        if (sheet) {
            const int frames = static_cast<int>(sheet->frames.size());
            // At t = 1 the product equals the frame count, so it is held to the last frame. With 4
            // frames, t = 0.6 gives frame 2.
            item.frame = std::min(static_cast<int>(t * static_cast<float>(frames)), frames - 1);
            // Makes the sprite's height equal size: a sheet 2 units high drawn at size 0.5 is
            // scaled by 0.25.
            scale = sheet->WorldSize().y > 0 ? size / sheet->WorldSize().y : size;
        }
        item.transform.a = scale;
        item.transform.d = scale;
        item.transform.offset = p.position;
        item.tint = color;
        list.AddSprite(DrawSpace::World, sortingLayer, sortingOrder, std::move(item));
    }
}

}  // namespace engine
