/*
 * Turns elapsed time into a damped offset read from two slices of noise. OffsetAt depends only on
 * the fields and the time; the one piece of state is the generator behind RandomStart.
 */
#include "platform/core/ShakePath.h"

#include <algorithm>
#include <random>

#include "platform/core/SimplexNoise.h"

namespace platform {
namespace {
std::mt19937& Generator() {
    // Each thread has its own generator with the same fixed first seed, so SeedRandomStart affects
    // the calling thread only.
    thread_local std::mt19937 generator{0x5eed5u};
    return generator;
}
}  // namespace

float ShakeNoise(double x, double y, double z) { return static_cast<float>((SimplexNoise3(x, y, z) + 1.0) * 0.5); }

float ShakePath::Damper(float elapsed) const {
    if (!(duration > 0)) return 1;
    // With duration 2, elapsed 1.5 gives 0.5.
    return std::clamp(elapsed / duration * 2 - 1, 0.0f, 1.0f);
}

Vec2 ShakePath::OffsetAt(float elapsed) const {
    if (Done(elapsed)) return {0, 0};
    const double p = randomStart + elapsed / duration * speed;
    const float strength = (1 - Damper(elapsed)) * magnitude;
    return {(2 * ShakeNoise(p, 0, 0) - 1) * strength, (2 * ShakeNoise(0, p, 0) - 1) * strength};
}

float ShakePath::RandomStart() { return std::uniform_real_distribution<float>(-1000.0f, 1000.0f)(Generator()); }

void ShakePath::SeedRandomStart(std::uint32_t seed) { Generator().seed(seed); }

}  // namespace platform
