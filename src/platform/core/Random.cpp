/*
 * Draws numbers from a Mersenne Twister held in the current world's slots. A world's first use
 * makes it from std::random_device; Seed and Unseed restart it and set the flag by which
 * CryptoBytes picks its source. The draws share that generator, so a replay needs the same calls
 * in the same order as well as the same seed.
 */
#include "platform/core/Random.h"

#include <openssl/rand.h>

#include <cmath>
#include <random>
#include <stdexcept>

#include "platform/core/WorldLocal.h"

namespace platform {
namespace {

struct RandomState {
    std::mt19937_64 generator{std::random_device{}()};
    bool seeded = false;
};

// Each world draws from its own generator, so one game's draws never move another's.
const WorldLocal<RandomState> gState;

RandomState& State() { return gState.get(); }

}  // namespace

void Random::Seed(std::uint64_t seed) {
    State().generator.seed(seed);
    State().seeded = true;
}

void Random::Unseed() {
    State().generator.seed(std::random_device{}());
    State().seeded = false;
}

bool Random::IsSeeded() { return State().seeded; }

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range returns without drawing, so the sequence does not move on.
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the - 1: Range(1, 7) gives 1 to 6.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(State().generator);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // 2^24 evenly spaced steps, both ends reachable.
    constexpr std::uint64_t steps = 1u << 24;
    // Zero to steps inclusive lets t reach both 0 and 1; a draw of 2^23 gives 0.5.
    std::uniform_int_distribution<std::uint64_t> dist(0, steps);
    const double t = static_cast<double>(dist(State().generator)) / static_cast<double>(steps);
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * t);
}

float Random::Value() { return Range(0.0f, 1.0f); }

// Relies on the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int Random::RoundToInt(float value) { return static_cast<int>(std::nearbyint(value)); }

void Random::CryptoBytes(std::span<std::uint8_t> out) {
    if (out.empty()) return;
    if (State().seeded) {
        // Each byte uses up one whole draw, so 16 bytes move the sequence on by 16.
        for (auto& byte : out) byte = static_cast<std::uint8_t>(State().generator() & 0xFF);
        return;
    }
    if (RAND_bytes(out.data(), static_cast<int>(out.size())) != 1) {
        throw std::runtime_error("the cryptographic random source failed");
    }
}

}  // namespace platform
