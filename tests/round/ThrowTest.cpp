// The throw's aim and the steering's launch speed.
#include <gtest/gtest.h>

#include <cmath>

#include "round/CannonFire.h"
#include "round/Launcher.h"

namespace {

TEST(ThrowAim, StrengthBySideAndDistance) {
    struct Case {
        float d;  // girl x - target x
        int strength;
        float angle;
    } cases[] = {
        {0.0f, 0, 0},    {0.09f, 0, 0},    {-0.09f, 0, 0},  // straight up
        {-0.1f, 1, 30},  {-0.49f, 1, 30},  {-0.5f, 2, 30},  // to her right
        {0.1f, -1, -30}, {0.49f, -1, -30}, {0.5f, -2, -30}  // to her left: the angle turns
    };
    for (const auto& c : cases) {
        const auto aim = CannonFire::AimForOffset(c.d, 30);
        EXPECT_EQ(aim.throwStrength, c.strength) << c.d;
        EXPECT_FLOAT_EQ(aim.angle, c.angle) << c.d;
    }
}

TEST(ThrowAim, AngleFromStraightDown) {
    EXPECT_NEAR(CannonFire::AngleBetweenVector2({0, 0}, {0, -1}), 0, 1e-4);
    EXPECT_NEAR(CannonFire::AngleBetweenVector2({0, 0}, {1, 0}), 90, 1e-4);
    EXPECT_NEAR(CannonFire::AngleBetweenVector2({0, 0}, {-1, 0}), 90, 1e-4);
    EXPECT_NEAR(CannonFire::AngleBetweenVector2({0, 0}, {0, 2}), 180, 1e-4);
    EXPECT_NEAR(CannonFire::AngleBetweenVector2({1, 1}, {2, 0}), 45, 1e-4);
    EXPECT_EQ(CannonFire::AngleBetweenVector2({1, 1}, {1, 1}), 0);
}

TEST(Steering, LaunchSpeedGuardsTheFlatElevation) {
    EXPECT_EQ(Launcher::LaunchSpeed(3, -9.81f, 0), 0);  // straight below: no arc
    EXPECT_EQ(Launcher::LaunchSpeed(3, -9.81f, 90), 0);
    EXPECT_NEAR(Launcher::LaunchSpeed(3, -9.81f, 45), std::sqrt(3 * 9.81f), 1e-3);
    EXPECT_TRUE(std::isfinite(Launcher::LaunchSpeed(0, -9.81f, 1e-6f)));
}

TEST(Steering, BlendGrowsTowardsTheCeilingAndStaysFinite) {
    Launcher launcher;
    launcher.targeLerpSpeed = 5;
    launcher.lerpToLerp = 2;
    launcher.lerpToSpeed = 0;
    launcher._angle = 0;  // the elevation-0 case must not give a NaN velocity
    launcher.speed = 1;
    platform::Vec3 v{0, 3, 0};
    for (int i = 0; i < 10; ++i) {
        v = launcher.SteeredVelocity({0, 2, 0}, {0, 0, 0}, v, -9.81f, 0.02f);
        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    }
    EXPECT_FLOAT_EQ(launcher.lerpToSpeed, 5);
    EXPECT_LT(v.y, 3);  // bent down towards the target
}

}  // namespace
