#pragma once
// The path of one noise-driven shake. Over its duration the offset wanders along two slices of
// simplex noise at `speed`, at full strength for the first half and fading linearly to nothing
// over the second, so a shake always ends where it began. The start point along the noise is a
// random offset of its own, drawn from a generator that is not the game's: a shake never changes
// what the game draws next.
#include <cstdint>

#include "platform/core/Math.h"

namespace platform {

struct ShakePath {
    float duration = 0.5f;
    float speed = 1;
    float magnitude = 0.1f;
    float randomStart = 0;  // where along the noise the shake begins, in [-1000, 1000]

    // The damping at `elapsed`: 0 in the first half, rising to 1 at the end.
    float Damper(float elapsed) const;
    // The offset from the rest position at `elapsed` (zero once the shake is over).
    Vec2 OffsetAt(float elapsed) const;
    bool Done(float elapsed) const { return !(elapsed < duration); }

    // A start point in [-1000, 1000] from the shakes' own generator.
    static float RandomStart();
    // Restarts the shakes' own generator (tests and seeded runs).
    static void SeedRandomStart(std::uint32_t seed);
};

// The noise the shakes read: simplex noise mapped from about [-1, 1] to [0, 1].
float ShakeNoise(double x, double y, double z);

}  // namespace platform
