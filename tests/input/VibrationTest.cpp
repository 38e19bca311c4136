// Vibration on a desktop: the phone's vibrator is not there, and its strengths 0 to 9 are a
// gamepad rumble of the pattern's share of motor time.
#include <gtest/gtest.h>

#include "input/IntenseVibration.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"

TEST(VibrationTest, StrengthPatternsAndTheirLimits) {
    platform::World world;
    IntenseVibration& vibration = world.Get<IntenseVibration>();
    EXPECT_FALSE(vibration.HasVibrator());
    const auto& patterns = vibration.patterns();
    for (int i = 0; i < IntenseVibration::kStrengths; ++i) {
        EXPECT_EQ(patterns[static_cast<std::size_t>(i)].waitMs, 9 - i);
        EXPECT_EQ(patterns[static_cast<std::size_t>(i)].vibrateMs, 5 + 5 * i);
    }
    struct Case {
        int intensity;
        std::optional<int> pattern;
    };
    // A negative strength is the weakest; above 9 there is none.
    const Case cases[] = {{-3, 0}, {-1, 0}, {0, 0}, {9, 9}, {10, std::nullopt}, {42, std::nullopt}};
    for (const Case& c : cases) {
        const auto played = vibration.Vibrate(200, c.intensity);
        ASSERT_EQ(played.has_value(), c.pattern.has_value()) << c.intensity;
        if (played) {
            EXPECT_EQ(played->vibrateMs, patterns[static_cast<std::size_t>(*c.pattern)].vibrateMs);
        }
    }
}

TEST(VibrationTest, ATimedStrengthEndsOnTheFirstFrameAfterItsTime) {
    platform::World world;
    IntenseVibration& vibration = world.Get<IntenseVibration>();
    platform::LogCapture log;
    vibration.Vibrate(50, 9);
    EXPECT_TRUE(log.Contains("phone vibrator: not available")) << "no pad to rumble either";
    EXPECT_FLOAT_EQ(vibration.timeLeft(), 0.05f);
    int frames = 0;
    while (vibration.timeLeft() != 0 && frames < 10) {
        world.Step(1 / 60.f);
        ++frames;
    }
    EXPECT_EQ(frames, 4) << "three frames of 1/60 s run out 0.05 s; the next one stops it";
}
