// The `idle` script line: it waits for the work a move starts (the capture, its slide passes,
// scores and the moves display) and ends at once when nothing is busy.
#include <gtest/gtest.h>

#include "RoundScenario.h"
#include "platform/scene/World.h"
#include "round/ShapeManager.h"

TEST(Idle, WaitsForACapturesWorkAndThenReturnsAtOnce) {
    RoundScenario round("red", Record(1, 2, 10, 30));
    ASSERT_EQ(round.Play("idle\nsettle"), "");
    round.refs().Get<ShapeManager>()->nextShape[0] = ShapeManager::Dash;
    ASSERT_EQ(round.Play("trace 0,0 0,1"), "");
    EXPECT_TRUE(round.world().activity().Busy());
    const double released = round.world().clock().time;
    ASSERT_EQ(round.Play("idle"), "");
    EXPECT_FALSE(round.world().activity().Busy());
    EXPECT_GT(round.world().clock().time, released);
    EXPECT_EQ(round.Snap().captures, 1);
    EXPECT_EQ(round.Snap().movesLeft, 9);
    EXPECT_TRUE(round.Settled());

    const long frame = round.world().clock().frameCount;
    ASSERT_EQ(round.Play("idle"), "");
    EXPECT_EQ(round.world().clock().frameCount, frame);
}
