#pragma once
// Simple particles: born at the emitter at a steady rate (or in bursts), they fly off at a
// random speed within a cone, fall with gravity, and change size and colour over their life.
// They live in the world, so a moving emitter leaves a trail. Each emitter draws from its own
// generator, seeded once from platform::Random: a seeded run replays the same particles, and
// the particles take nothing from the game's own sequence of draws after that.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Drawable.h"

namespace platform {

struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
};

class ParticleEmitter : public Drawable {
public:
    bool emitting = true;
    float rate = 10;                         // particles per second while emitting
    float lifetimeMin = 1, lifetimeMax = 1;  // seconds
    float speedMin = 1, speedMax = 2;        // world units per second
    float direction = 90;                    // degrees, 0 along +x, 90 up
    float spread = 360;                      // the cone's full angle in degrees
    float spawnRadius = 0;                   // born anywhere within this distance of the emitter
    float startSize = 0.1f, endSize = 0;     // diameters
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    Vec2 gravity{0, 0};  // world units per second squared
    int maxParticles = 1000;

    // A burst now (beyond the steady rate).
    void Emit(int count);
    void Clear() { particles_.clear(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Advances by `seconds` (the emitter's Update does this with the frame's game time).
    void Simulate(float seconds);

    void Draw(Canvas& canvas) override;

protected:
    void Update() override;

private:
    float NextFloat(float lo, float hi);
    void Spawn();

    std::vector<Particle> particles_;
    float pending_ = 0;  // a part of a particle owed to the next frame
    bool seeded_ = false;
    std::uint64_t state_ = 0;
};

}  // namespace platform
