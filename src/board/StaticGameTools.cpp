#include "board/StaticGameTools.h"

#include <array>

int StaticGameTools::DrawBelow(int n) {
    if (n <= 1) return 0;
    if (n <= 255) {
        // A byte below n × ⌊255 / n⌋ is equally likely to fall in each of the n residues.
        const int limit = n * (255 / n);
        std::array<std::uint8_t, 1> b{};
        do {
            platform::Random::CryptoBytes(b);
        } while (b[0] >= limit);
        return b[0] % n;
    }
    // Lists longer than a byte can count draw four bytes at a time by the same rule.
    const std::uint64_t span = 0xFFFFFFFFull;
    const std::uint64_t limit = static_cast<std::uint64_t>(n) * (span / static_cast<std::uint64_t>(n));
    std::array<std::uint8_t, 4> b{};
    std::uint64_t value = 0;
    do {
        platform::Random::CryptoBytes(b);
        value = (std::uint64_t{b[0]} << 24) | (std::uint64_t{b[1]} << 16) | (std::uint64_t{b[2]} << 8) | b[3];
    } while (value >= limit);
    return static_cast<int>(value % static_cast<std::uint64_t>(n));
}
