/*
 * Checks the random source by drawing many values under fixed seeds and looking at their bounds,
 * and by replaying draws. Seeding changes state shared by the whole program, so the fixture clears
 * it after each test. The same seed must repeat numbers and cryptographic bytes alike, while
 * without a seed the bytes must differ.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "platform/core/Random.h"

using platform::Random;

class RandomTest : public ::testing::Test {
protected:
    // Keeps one test's seed from making the next test's draws predictable.
    void TearDown() override { Random::Unseed(); }
};

TEST_F(RandomTest, IntegerDrawsExcludeTheUpperBound) {
    Random::Seed(3);
    std::set<int> seen;
    // With 2000 draws over three values, each one is practically certain to turn up, so the set
    // shows both bounds.
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(2, 5));
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 1), 0);
    EXPECT_EQ(Random::Range(7, 7), 7);  // an empty range answers its lower bound
}

TEST_F(RandomTest, FloatDrawsStayWithinBothBounds) {
    Random::Seed(4);
    float lo = 10, hi = -10;
    for (int i = 0; i < 5000; ++i) {
        const float v = Random::Range(-1.0f, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_GE(lo, -1.0f);
    EXPECT_LE(hi, 1.0f);
    // The draws must also come close to both ends, not merely stay inside them.
    EXPECT_LT(lo, -0.99f);
    EXPECT_GT(hi, 0.99f);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST_F(RandomTest, RoundingSendsHalvesToTheEvenNeighbour) {
    const std::array<std::pair<float, int>, 9> cases{{
        {0.5f, 0},
        {1.5f, 2},
        {2.5f, 2},
        {3.5f, 4},
        {-0.5f, 0},
        {-1.5f, -2},
        {2.49f, 2},
        {2.51f, 3},
        {-2.6f, -3},
    }};
    // Ties go to the even side, so 2.5 gives 2 but 3.5 gives 4; values off the half round to the
    // nearest.
    for (auto [value, expected] : cases) EXPECT_EQ(Random::RoundToInt(value), expected) << value;
}

TEST_F(RandomTest, ASeedReplaysEveryDrawIncludingCryptographicBytes) {
    auto draw = [] {
        std::array<std::uint8_t, 16> bytes{};
        Random::CryptoBytes(bytes);
        return std::make_tuple(Random::Range(0, 1000), Random::Value(), bytes);
    };
    Random::Seed(42);
    const auto first = draw();
    Random::Seed(42);
    // Equal only if the seed also resets the source of the bytes, which are drawn first.
    EXPECT_EQ(draw(), first);
    Random::Seed(43);
    EXPECT_NE(draw(), first);
}

TEST_F(RandomTest, UnseededCryptographicBytesDiffer) {
    std::array<std::uint8_t, 32> a{}, b{};
    Random::CryptoBytes(a);
    Random::CryptoBytes(b);
    EXPECT_NE(a, b);
    EXPECT_FALSE(Random::IsSeeded());
}
