#pragma once
// Random numbers with the game's rules: integer draws include the lower bound and exclude the
// upper one (a draw from 0 to 1 is always 0); float draws include both bounds; rounding sends
// halves to the even neighbour. Seed() puts every draw, the cryptographic byte source included,
// on one seeded generator so a run can be replayed exactly. Each world has its own generator
// (its own seed); the statics draw from the current world's.
#include <cstdint>
#include <span>

namespace platform {

class Random {
public:
    static void Seed(std::uint64_t seed);
    static void Unseed();  // back to an unpredictable generator and real cryptographic bytes
    static bool IsSeeded();

    static int Range(int minInclusive, int maxExclusive);  // minInclusive when the range is empty
    static float Range(float minInclusive, float maxInclusive);
    static float Value();                // 0..1, both included
    static int RoundToInt(float value);  // halves to even

    // Cryptographic random bytes (OpenSSL), or bytes of the seeded generator under Seed().
    static void CryptoBytes(std::span<std::uint8_t> out);
};

}  // namespace platform
