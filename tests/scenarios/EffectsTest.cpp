// The round's screen effects, played headless: a capture shakes the camera and leaves it exactly
// where it rested, and with reduced motion it never moves.
#include <gtest/gtest.h>

#include "RoundScenario.h"
#include "effects/MotionComfort.h"
#include "effects/ShakeEffect.h"
#include "platform/input/Camera.h"
#include "platform/scene/GameObject.h"
#include "round/ShapeManager.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;
const Cells kSquare{{0, 0}, {0, 1}, {1, 1}, {1, 0}};

platform::Vec3 CameraAt(RoundScenario& round) {
    return round.refs().Get<platform::Camera>()->transform().localPosition;
}

// Traces the square on the board's corner and follows the camera until the round settles;
// how far it strayed from `rest` at most.
float CaptureAndFollow(RoundScenario& round, platform::Vec3 rest) {
    round.refs().Get<ShapeManager>()->nextShape[0] = ShapeManager::Square;
    round.Trace(kSquare);
    float furthest = 0;
    for (int frame = 0; frame < 120; ++frame) {
        round.Frames(1);
        const platform::Vec3 at = CameraAt(round);
        furthest = std::max(furthest, std::hypot(at.x - rest.x, at.y - rest.y));
    }
    return furthest;
}

TEST(CaptureShake, ShakesTheCameraAndPutsItBackExactly) {
    RoundScenario round("red", Record(1, 2, 10, 30));
    ASSERT_TRUE(round.Settle());
    const platform::Vec3 rest = CameraAt(round);
    EXPECT_GT(CaptureAndFollow(round, rest), 0.005f);
    ASSERT_TRUE(round.Settle());
    EXPECT_FALSE(round.refs().Get<ShakeEffect>()->Shaking());
    EXPECT_EQ(CameraAt(round), rest);
}

TEST(CaptureShake, NoneWithReducedMotion) {
    RoundScenario round("red", Record(1, 2, 10, 30));
    ASSERT_TRUE(round.Settle());
    round.world().Get<MotionComfort>().reduceMotion = true;
    const platform::Vec3 rest = CameraAt(round);
    EXPECT_EQ(CaptureAndFollow(round, rest), 0.0f);
    EXPECT_EQ(CameraAt(round), rest);
}

}  // namespace
