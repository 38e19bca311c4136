// Throws through the pointer: where a seed lands, the next free cell moving up at once, two
// seeds in flight, taps dropped while a throw starts, and sliding columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "RoundScenario.h"
#include "board/GridCell.h"
#include "board/X.h"
#include "board/XManager.h"
#include "round/CannonFire.h"
#include "round/SeedThrowManager.h"

namespace {

// Linear search, so the order in which nextDrop lists its cells does not matter.
bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

TEST(Throw, LandsInTheColumnsNextDropCellWhichMovesUpAtOnce) {
    RoundScenario round("empty", Record(1, 2, 10, 6, 6));
    ASSERT_TRUE(round.Settle());
    // Cells are numbered row by row from the bottom, row * columns + column. This board has three
    // columns, so cell 1 is the bottom of column 1 and cell 4 lies right above it.
    const auto before = round.Snap();
    ASSERT_TRUE(Contains(before.nextDrop, 1));
    const int colour = before.hand.front();
    round.Tap(3, 1);  // anywhere in the column
    // Checked before the seed has settled: the target is reserved by the tap, not by the landing.
    EXPECT_FALSE(Contains(round.Snap().nextDrop, 1));
    EXPECT_TRUE(Contains(round.Snap().nextDrop, 4));  // the cell above, at once
    ASSERT_TRUE(round.Settle());
    round.Wait(0.3f);  // the snap into the cell
    const auto after = round.Snap();
    EXPECT_EQ(after.cells[1].second, colour);
    GridCell* cell = round.refs().Get<XManager>()->gridCell[1];
    ASSERT_NE(cell->_X_, nullptr);
    const platform::Vec3 seedAt = cell->_X_->transform().position();
    const platform::Vec3 viewAt = cell->background->position();
    EXPECT_NEAR(seedAt.x, viewAt.x, 0.05f);
    EXPECT_NEAR(seedAt.y, viewAt.y, 0.05f);
    // The hand is full again, because the thrown seed has been replaced.
    EXPECT_EQ(after.hand.size(), 5u);
}

TEST(Throw, TwoQuickThrowsFlyAtOnceAndATapWhileStartingIsDropped) {
    RoundScenario round("empty", Record(1, 2, 10, 6, 6));
    ASSERT_TRUE(round.Settle());
    CannonFire* thrower = round.refs().Get<CannonFire>();
    round.Tap(4, 0);
    round.Tap(4, 1);  // while the first throw starts: dropped
    EXPECT_EQ(round.Snap().cells[1].second, -1);
    EXPECT_TRUE(Contains(round.Snap().nextDrop, 1));
    // -1 stands for "no launcher seen yet". The loop notes the first frame with a launcher in use,
    // and the limit on the world clock ends it if the thrower never becomes ready.
    double kick = -1;
    while (!thrower->IsReady() && round.world().clock().time < 5) {
        if (kick < 0 && round.refs().Get<SeedThrowManager>()->LaunchersInUse() > 0) kick = round.world().clock().time;
        round.Frames(1);
    }
    ASSERT_GE(kick, 0);
    // Both times are sampled once per frame, so the margin is one and a half frames, 0.025 s:
    // 0.175 to 0.225 s passes.
    EXPECT_NEAR(round.world().clock().time - kick, 0.2, 1.5 / 60);
    round.Tap(4, 2);
    int mostInFlight = 0;
    for (int i = 0; i < 120; ++i) {
        mostInFlight = std::max(mostInFlight, round.refs().Get<SeedThrowManager>()->LaunchersInUse());
        round.Frames(1);
    }
    // Exactly two: fewer would mean that the throws wait for each other, more that the dropped tap
    // was fired after all.
    EXPECT_EQ(mostInFlight, 2);
    ASSERT_TRUE(round.Settle());
    const auto after = round.Snap();
    EXPECT_NE(after.cells[0].second, -1);
    EXPECT_EQ(after.cells[1].second, -1);
    EXPECT_NE(after.cells[2].second, -1);
}

TEST(Throw, ASecondTapInTheSameColumnTargetsTheCellAbove) {
    RoundScenario round("empty", Record(1, 2, 10, 6, 6));
    ASSERT_TRUE(round.Settle());
    round.Tap(4, 1);
    // Long enough for the first throw to get past its start, where a second tap would be dropped.
    round.Wait(0.25f);
    round.Tap(4, 1);
    ASSERT_TRUE(round.Settle());
    EXPECT_NE(round.Snap().cells[1].second, -1);
    EXPECT_NE(round.Snap().cells[4].second, -1);
    EXPECT_TRUE(Contains(round.Snap().nextDrop, 7));
}

TEST(Throw, ATapInASlidingColumnDoesNothing) {
    RoundScenario round("empty", Record(1, 2, 10, 6, 6));
    ASSERT_TRUE(round.Settle());
    const auto hand = round.Snap().hand;
    // The column is marked as sliding by hand, and the test does not take the mark away, so it
    // holds for the tap and the frames after it.
    round.refs().Get<XManager>()->ColsActiveInSliding.push_back(1);
    round.Tap(4, 1);
    round.Frames(30);
    EXPECT_EQ(round.Snap().cells[1].second, -1);
    // A refused tap must not use up a seed either.
    EXPECT_EQ(round.Snap().hand, hand);
    EXPECT_TRUE(round.refs().Get<CannonFire>()->IsReady());
}

}  // namespace
