/*
 * Ages, moves, spawns and draws the sparks kept in one vector. Update hands the frame's time to
 * Simulate, which moves and retires the living before it spawns what the rate owes, so newborns
 * keep age zero until the next step and freed places can be refilled at once. Steady births and
 * bursts both pass through Emit to Spawn, where the cap is enforced.
 */
#include "platform/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/render/Canvas.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace platform {

// Seeding waits for the first draw, so an emitter that never spawns takes nothing from
// platform::Random.
float ParticleEmitter::NextFloat(float lo, float hi) {
    if (!seeded_) {
        seeded_ = true;
        state_ = static_cast<std::uint64_t>(Random::Range(0, 0x7FFFFFFF)) * 0x9E3779B97F4A7C15ull + 1;
    }
    // SplitMix64: small, fast and good enough for where a spark flies.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits convert to float exactly, so the unit value stays below 1.
    const float unit = static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
    return lo + (hi - lo) * unit;
}

void ParticleEmitter::Spawn() {
    // At the cap a birth is dropped, not postponed: Simulate has already taken it off pending_.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    const Vec3 origin = transform().position();
    p.position = origin.xy();
    if (spawnRadius > 0) {
        // The square root spreads births evenly over the disc rather than crowding its centre.
        const float r = spawnRadius * std::sqrt(NextFloat(0, 1));
        const float a = NextFloat(0, 2 * kPi);
        p.position = p.position + Vec2{std::cos(a), std::sin(a)} * r;
    }
    const float angle = (direction + NextFloat(-spread * 0.5f, spread * 0.5f)) * kDegToRad;
    const float speed = NextFloat(std::min(speedMin, speedMax), std::max(speedMin, speedMax));
    p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
    // The floor keeps Draw's division by lifetime away from zero.
    p.lifetime = std::max(NextFloat(std::min(lifetimeMin, lifetimeMax), std::max(lifetimeMin, lifetimeMax)), 1e-3f);
    particles_.push_back(p);
}

void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleEmitter::Simulate(float seconds) {
    // Written as a negation so that NaN is turned away too.
    if (!(seconds > 0)) return;
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity = p.velocity + gravity * seconds;
        p.position = p.position + p.velocity * seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (emitting && rate > 0) {
        // At rate 10 and 0.25 seconds, 2.5 are owed: two are born and 0.5 carries over.
        pending_ += rate * seconds;
        const int due = static_cast<int>(pending_);
        pending_ -= static_cast<float>(due);
        Emit(due);
    }
}

void ParticleEmitter::Update() { Simulate(world().clock().deltaTime); }

void ParticleEmitter::Draw(Canvas& canvas) {
    if (particles_.empty()) return;
    canvas.PushWorldSpace();
    for (const Particle& p : particles_) {
        const float t = Clamp01(p.age / p.lifetime);
        const float diameter = Lerp(startSize, endSize, t);
        canvas.FillCircle(p.position, diameter * 0.5f, Color::Lerp(startColor, endColor, t));
    }
    canvas.PopTransform();
}

}  // namespace platform
