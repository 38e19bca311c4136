// The swap mode is reached only through the controller's SwitchX: two touching seeds change
// places, anything else is refused.
#include <gtest/gtest.h>

#include "RoundScenario.h"
#include "board/GridCell.h"
#include "board/X.h"
#include "board/XManager.h"
#include "round/Game.h"
#include "round/ShapeSwipe.h"

TEST(Swap, TwoTouchingSeedsChangePlaces) {
    RoundScenario round("twocolour", Record(1, 2, 10, 6, 6));
    ASSERT_TRUE(round.Settle());
    EXPECT_EQ(round.refs().Get<ShapeSwipe>()->SwipeMode, ShapeSwipe::NORMAL);
    XManager* board = round.refs().Get<XManager>();
    X* red = board->FindCell(0, 1)->_X_;
    X* blue = board->FindCell(0, 2)->_X_;
    X* far = board->FindCell(2, 3)->_X_;
    ASSERT_TRUE(red && blue && far);
    round.refs().Get<Game>()->SwitchX(red);
    round.refs().Get<Game>()->SwitchX(far);  // not a neighbour: refused
    EXPECT_EQ(board->FindCell(2, 3)->_X_, far);
    round.refs().Get<Game>()->SwitchX(blue);
    round.Wait(2.1f);
    EXPECT_EQ(board->FindCell(0, 1)->_X_, blue);
    EXPECT_EQ(board->FindCell(0, 2)->_X_, red);
    EXPECT_EQ(round.Snap().cells[1].second, 1);
    EXPECT_EQ(round.Snap().cells[2].second, 0);
    EXPECT_NEAR(red->transform().position().x, board->FindCell(0, 2)->background->position().x, 0.05f);
}
