/*
 * Draws the live particles of a board effect in one of two ways, chosen by `look`. The spirit way
 * follows only the first particle and remembers its past places in `trail_`, which gains one point
 * per draw and is emptied once the effect has no live particles. The shard way remembers nothing:
 * each draw works out a shard's place and size from its index, age and lifetime.
 */
#include "art/ParticleArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/ArtLayers.h"
#include "art/ArtPaint.h"
#include "art/ArtStyle.h"
#include "art/ColourMarks.h"
#include "board/BoardParticles.h"
#include "board/X.h"
#include "platform/scene/World.h"

namespace art {

using platform::kPi;

namespace {
constexpr std::size_t kTrail = 14;
}

ParticleArt::ParticleArt() { sortingLayer = kLayerEffects; }

void ParticleArt::DrawAt(platform::Canvas& canvas) {
    if (particles == nullptr) return;
    // Particles live in the world, not on their effect.
    canvas.PushWorldSpace();
    if (look == Look::Spirit) {
        DrawSpirit(canvas);
    } else {
        DrawShards(canvas);
    }
    canvas.PopTransform();
}

void ParticleArt::DrawSpirit(platform::Canvas& canvas) {
    auto& live = particles->particles();
    if (live.empty()) {
        trail_.clear();
        return;
    }
    const BoardParticles::Particle& spirit = live.front();
    const Vec2 at{spirit.position.x, spirit.position.y};
    // Newest first, so an index is also an age counted in draws, and the oldest points fall off
    // the back.
    trail_.push_front(at);
    while (trail_.size() > kTrail) trail_.pop_back();
    Color c = particles->startColor;
    const int colour = seed != nullptr ? seed->colourX : -1;
    // A start colour that is black or fully transparent counts as unset, and only then does the
    // seed's colour, 0 to 3, stand in.
    if (colour >= 0 && colour < 4 && !(c.a > 0 && (c.r + c.g + c.b) > 0))
        c = SeedColour(world().Get<ColourSight>(), colour);
    c.a = 1;
    // Falls from 1 to 0.5 over the lifetime, so the wisp dims but never fades out by age. The 0.01
    // floor avoids dividing by zero.
    const float life = 1 - std::clamp(spirit.age / std::max(0.01f, spirit.lifetime), 0.0f, 1.0f) * 0.5f;
    // The trail first, thinning out behind.
    for (std::size_t i = trail_.size(); i-- > 1;) {
        // Thins with distance from the head: point 1 gets about 0.93, point 13 about 0.07. Point 0
        // is the head, drawn below.
        const float k = 1 - static_cast<float>(i) / static_cast<float>(kTrail);
        canvas.FillCircle(trail_[i], 0.16f * k, Faded(Lighter(c, 0.3f), 0.5f * k * life));
    }
    const float time = static_cast<float>(world().clock().time);
    DrawGlow(canvas, at, 0.6f, Faded(Lighter(c, 0.4f), 0.7f * life));
    canvas.FillCircle(at, 0.17f, Faded(Lighter(c, 0.55f), life));
    canvas.FillCircle(at, 0.09f, Faded({1, 1, 1, 1}, life));
    DrawSparkle(canvas, at + Vec2{0.18f * std::cos(time * 9), 0.18f * std::sin(time * 9)}, 0.09f,
                Faded({1, 1, 1, 1}, life));
}

void ParticleArt::DrawShards(platform::Canvas& canvas) {
    const auto& live = particles->particles();
    const ArtStyle& style = ArtStyle::Get();
    const int count = static_cast<int>(live.size());
    for (int i = 0; i < count; ++i) {
        const BoardParticles::Particle& p = live[static_cast<std::size_t>(i)];
        const float u = std::clamp(p.age / std::max(0.01f, p.lifetime), 0.0f, 1.0f);
        // Spread round a circle and falling, whatever way the effect sent them.
        const float a = (static_cast<float>(i) + 0.5f) / static_cast<float>(std::max(1, count)) * 2 * kPi;
        // The square root opens the ring fast and then slows it: 0.1 at birth, 0.375 at a quarter
        // of the life, 0.65 at the end.
        const float d = 0.55f * std::sqrt(u) + 0.1f;
        const Vec2 at{p.position.x + std::cos(a) * d,
                      p.position.y - p.velocity.y * p.age + std::sin(a) * d - 1.2f * u * u};
        const float s = 0.08f * (1 - u) + 0.02f;
        const Vec2 diamond[4] = {{at.x, at.y + s}, {at.x + s * 0.6f, at.y}, {at.x, at.y - s}, {at.x - s * 0.6f, at.y}};
        canvas.FillPolygon(diamond, Faded(style.glassEdge, 1 - u));
    }
}

}  // namespace art
