#pragma once
// Draws a board particle effect, which only keeps where its particles are: a seed's spirit (the
// glowing wisp that flies to its statue, with a trail) or a burst (glass shards, droplets) that
// the drawing spreads out, since the effect sends all its particles the same way.
#include <deque>

#include "art/FollowerArt.h"
#include "platform/core/Math.h"

class BoardParticles;
class X;

namespace art {

class ParticleArt : public FollowerArt {
public:
    enum class Look { Spirit, Shards };

    ParticleArt();
    BoardParticles* particles = nullptr;
    Look look = Look::Spirit;
    X* seed = nullptr;  // the spirit's seed: its colour, when the effect has none of its own

protected:
    void DrawAt(platform::Canvas& canvas) override;

private:
    void DrawSpirit(platform::Canvas& canvas);
    void DrawShards(platform::Canvas& canvas);
    std::deque<platform::Vec2> trail_;
};

}  // namespace art
