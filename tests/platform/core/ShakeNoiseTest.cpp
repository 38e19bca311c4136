// The shakes' noise and path: simplex noise against values worked out by a separate
// implementation of the same formulation, and a path that always ends where it began.
#include <gtest/gtest.h>

#include "platform/core/ShakePath.h"
#include "platform/core/SimplexNoise.h"

namespace {

struct NoiseCase {
    double x, y, z;
    double raw;  // the scaled sum, about -1..1
};

// From a reference written straight from the formulation (skew 1/3, unskew 1/6, radius 0.6,
// twelve edge gradients, the reference permutation), in double precision.
const NoiseCase kNoiseCases[] = {
    {0, 0, 0, 0.0},
    {1, 2, 3, 0.0},  // every lattice point is a zero of the noise
    {0.5, 0, 0, 0.4297572016460904},
    {0, 0.5, 0, 0.05364279835390952},
    {0.3, 0.7, 0.2, 0.033208938666666785},
    {-3.25, 12.5, 0.75, 0.5107715406378582},
    {417.123, 0, 0, 0.4606137488541009},
    {0, -812.9, 0, 0.3877555520000761},
};

TEST(SimplexNoise, MatchesTheReferenceValues) {
    for (const NoiseCase& c : kNoiseCases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.z);
        EXPECT_NEAR(platform::SimplexNoise3(c.x, c.y, c.z), c.raw, 1e-12);
        EXPECT_NEAR(platform::ShakeNoise(c.x, c.y, c.z), (c.raw + 1) * 0.5, 1e-6);
    }
}

TEST(SimplexNoise, ShakeNoiseStaysWithinZeroAndOne) {
    for (int i = 0; i < 4000; ++i) {
        const double p = -1000.0 + i * 0.5137;
        const float n = platform::ShakeNoise(p, 0, 0), m = platform::ShakeNoise(0, p, 0);
        ASSERT_GE(n, 0.0f);
        ASSERT_LE(n, 1.0f);
        ASSERT_GE(m, 0.0f);
        ASSERT_LE(m, 1.0f);
    }
}

TEST(ShakePath, FullStrengthFirstHalfThenFadesToNothing) {
    const platform::ShakePath path{2.0f, 3.0f, 0.5f, 12.3f};
    EXPECT_FLOAT_EQ(path.Damper(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(path.Damper(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(path.Damper(1.5f), 0.5f);
    EXPECT_FLOAT_EQ(path.Damper(2.0f), 1.0f);
    // In the first half the offset is the noise itself at the path's point.
    const double p = 12.3 + 0.25 * 3.0;
    const platform::Vec2 at = path.OffsetAt(0.5f);
    EXPECT_NEAR(at.x, (2 * platform::ShakeNoise(p, 0, 0) - 1) * 0.5f, 1e-6);
    EXPECT_NEAR(at.y, (2 * platform::ShakeNoise(0, p, 0) - 1) * 0.5f, 1e-6);
    EXPECT_EQ(path.OffsetAt(2.0f), (platform::Vec2{0, 0}));
    EXPECT_TRUE(path.Done(2.0f));
    EXPECT_FALSE(path.Done(1.99f));
}

TEST(ShakePath, AZeroLengthShakeIsOverAtOnce) {
    const platform::ShakePath path{0.0f, 1.0f, 0.1f, 0};
    EXPECT_TRUE(path.Done(0.0f));
    EXPECT_EQ(path.OffsetAt(0.0f), (platform::Vec2{0, 0}));
}

TEST(ShakePath, RandomStartsFallInTheirRangeAndRepeatUnderOneSeed) {
    platform::ShakePath::SeedRandomStart(9);
    const float first = platform::ShakePath::RandomStart();
    for (int i = 0; i < 200; ++i) {
        const float r = platform::ShakePath::RandomStart();
        ASSERT_GE(r, -1000.0f);
        ASSERT_LE(r, 1000.0f);
    }
    platform::ShakePath::SeedRandomStart(9);
    EXPECT_EQ(platform::ShakePath::RandomStart(), first);
}

}  // namespace
