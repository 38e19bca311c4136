// A level starts, sets up and hands over to the player.
#include <gtest/gtest.h>

#include "RoundScenario.h"
#include "board/XManager.h"
#include "round/Game.h"
#include "round/RoundManager.h"

TEST(RoundStart, LevelSetsUpAndSettles) {
    RoundScenario round("red", Record(1, 2, 10, 6));
    ASSERT_TRUE(round.Settle());
    const RoundSnapshot s = round.Snap();
    EXPECT_EQ(s.level, "1_2");
    EXPECT_EQ(s.rows, 5);
    EXPECT_EQ(s.cols, 5);
    ASSERT_EQ(s.cells.size(), 25u);
    EXPECT_EQ(s.cells[0].second, 0);    // bottom-left holds a red seed
    EXPECT_EQ(s.cells[24].second, -1);  // the top row is empty
    EXPECT_EQ(s.nextDrop, (std::vector<int>{20, 21, 22, 23, 24}));
    EXPECT_EQ(s.hand.size(), 5u);
    EXPECT_EQ(s.targets.size(), 10u);
    EXPECT_EQ(s.movesLeft, 10);
    EXPECT_EQ(s.goals[0], 6);
    EXPECT_EQ(s.goals[1], std::nullopt);
    EXPECT_EQ(s.result, "playing");
    EXPECT_TRUE(round.refs().Get<Game>()->RoundReady);
    EXPECT_LT(s.time, 5.0);
}
