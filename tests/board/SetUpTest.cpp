// The set-up routine: cells one per frame, the seed pool, starting seeds where the file puts
// them, next-drop cells, cells to hide, and the hand queue.
#include <gtest/gtest.h>

#include "BoardTestWorld.h"

using boardtest::BoardTestWorld;

TEST(SetUp, MakesOneCellPerFrameAndAPoolOfCellsPlusTen) {
    BoardTestWorld w;
    std::vector<std::string> picture(8, ". . . . . .");
    ASSERT_TRUE(w.LoadPicture(picture));
    std::vector<std::size_t> counts;
    for (int i = 0; i < 5000 && w.xman().IsSettingUp(); ++i) {
        w.Step();
        counts.push_back(w.xman().gridCell.size());
    }
    ASSERT_FALSE(w.xman().IsSettingUp());
    int framesThatMadeACell = 0;
    for (std::size_t i = 1; i < counts.size(); ++i) {
        ASSERT_LE(counts[i], counts[i - 1] + 1) << "more than one cell in a frame";
        if (counts[i] == counts[i - 1] + 1) ++framesThatMadeACell;
    }
    EXPECT_EQ(framesThatMadeACell + (counts.front() > 0 ? 1 : 0), 48);
    EXPECT_EQ(w.xman().XFromCannon.size(), 58u);
    EXPECT_EQ(w.xman().numberOfColums, 6);
    EXPECT_EQ(w.xman().numberOfRows, 8);
    // The i-th view is cell i: bottom row first, left to right.
    for (GridCell* cell : w.xman().gridCell) {
        EXPECT_EQ(cell->cellNum, cell->row * 6 + cell->column);
        EXPECT_EQ(w.board.level->FindCell(cell->row, cell->column), cell);
    }
    EXPECT_LT(w.Cell(0, 0)->cellPosition.y, w.Cell(1, 0)->cellPosition.y);
    EXPECT_LT(w.Cell(0, 0)->cellPosition.x, w.Cell(0, 1)->cellPosition.x);
}

TEST(SetUp, PlacesStartingSeedsExactlyWhereTheFilePutsThem) {
    BoardTestWorld w;
    const std::vector<std::string> picture{". r .", "b . 2p", ". t .", "r . b"};
    w.Play(picture);
    EXPECT_EQ(w.Picture(), picture);  // no gravity: the floating seeds stay up
    EXPECT_TRUE(w.Cell(2, 2)->_X_->inIce);
    EXPECT_FALSE(w.Cell(0, 0)->_X_->inIce);
    EXPECT_EQ(w.Cell(3, 1)->_X_->Cell, w.Cell(3, 1));
}

TEST(SetUp, AFloatingSeedLeavesTwoNextDropCellsInItsColumn) {
    BoardTestWorld w;
    w.Play({". .", "r .", ". .", "b ."});
    // Column 0: seeds at rows 0 and 2, none at row 1: rows 1 and 3 both wait for a seed.
    const auto cells = w.NextDropCells();
    EXPECT_NE(std::find(cells.begin(), cells.end(), w.Cell(1, 0)->cellNum), cells.end());
    EXPECT_NE(std::find(cells.begin(), cells.end(), w.Cell(3, 0)->cellNum), cells.end());
    EXPECT_NE(std::find(cells.begin(), cells.end(), w.Cell(0, 1)->cellNum), cells.end());
    EXPECT_EQ(cells.size(), 3u);
    w.xman().FindAllFirstCells();
    EXPECT_EQ(w.NextDropCells(), (std::vector<int>{w.Cell(1, 0)->cellNum, w.Cell(0, 1)->cellNum}));
}

TEST(SetUp, NextDropCellsStartAboveGlassAndBlocks) {
    BoardTestWorld w;
    w.Play({". . . .", ". . . .", "1r B . .", ". . . B", ". . . ."});
    // Column 0: glass at row 2 hides the free rows 0 and 1; column 1 a block at row 2;
    // column 2 is open; column 3 has its block at row 1.
    EXPECT_EQ(w.xman().GetAvailableCell(0, 0, true), w.Cell(3, 0));
    EXPECT_EQ(w.xman().GetAvailableCell(0, 1, true), w.Cell(3, 1));
    EXPECT_EQ(w.xman().GetAvailableCell(0, 2, true), w.Cell(0, 2));
    EXPECT_EQ(w.xman().GetAvailableCell(0, 3, true), w.Cell(2, 3));
    EXPECT_EQ(w.xman().GetAvailableCell(0, 0, false), w.Cell(0, 0));
    EXPECT_EQ(w.NextDropCells(), (std::vector<int>{12, 13, 2, 11}));
    // Both cells above the block of column 1 taken: that column has none left.
    w.Cell(3, 1)->inUse = true;
    w.Cell(4, 1)->inUse = true;
    EXPECT_EQ(w.xman().GetAvailableCell(0, 1, true), nullptr);
}

TEST(SetUp, CellsBelowBlocksAreHiddenUnlessASlideCanReachThem) {
    BoardTestWorld w;
    w.Play({". B .", ". . .", "> . .", ". . ."});
    using Mode = XBackground::CellHideMode;
    EXPECT_EQ(w.Cell(1, 1)->backgroundScript->cellHideMode, Mode::keep);  // the slide beside it
    EXPECT_EQ(w.Cell(0, 1)->backgroundScript->cellHideMode, Mode::keep);  // the slide above its left
    EXPECT_EQ(w.Cell(2, 1)->backgroundScript->cellHideMode, Mode::hide);  // the block comes first
    EXPECT_EQ(w.Cell(0, 0)->backgroundScript->cellHideMode, Mode::hide);  // below the slide
    EXPECT_EQ(w.Cell(0, 2)->backgroundScript->cellHideMode, Mode::none);
    EXPECT_EQ(w.xman().cellsToHide, (std::vector<GridCell*>{w.Cell(2, 1), w.Cell(0, 0)}));
    EXPECT_EQ(w.Cell(2, 1)->backgroundScript->currentMode, XBackground::CellNormalMode::no_interaction);
}

TEST(SetUp, TheHandQueueDealsThePresetColoursFirst) {
    BoardTestWorld w;
    ASSERT_TRUE(w.Load(boardtest::LevelFromPicture({". .", ". ."}, {}, {3, 2, 1, 0, 3, 1, 1, 2, 2, 0}),
                       boardtest::SegmentsFor(4)));
    w.FinishSetUp();
    ASSERT_EQ(w.xman().showingXs.size(), 5u);
    std::vector<int> hand;
    for (X* seed : w.xman().showingXs) hand.push_back(seed->colourX);
    EXPECT_EQ(hand, (std::vector<int>{3, 2, 1, 0, 3}));
    EXPECT_EQ(w.xman().NextCol(), 3);
    // Seeds six to ten take the other five preset colours, whatever the targets.
    for (int i = 0; i < 5; ++i) w.xman().FinishedWithX();
    hand.clear();
    for (X* seed : w.xman().showingXs) hand.push_back(seed->colourX);
    EXPECT_EQ(hand, (std::vector<int>{1, 1, 2, 2, 0}));
    EXPECT_TRUE(w.xman().setColors.empty());
    w.Step(30);
    EXPECT_TRUE(w.xman().TheNextX()->readyToBounce);
}

TEST(SetUp, TheCellListMatchesTheStatesOfTheFile) {
    BoardTestWorld w;
    w.Play({"o E R", "< > 3b"});
    EXPECT_EQ(w.Cell(1, 0)->gridState, XManager::Bubble);
    EXPECT_TRUE(w.Cell(1, 0)->backgroundScript->hasBubble);
    EXPECT_TRUE(w.Cell(1, 0)->backgroundScript->IsStateShown(XManager::Bubble));
    EXPECT_FALSE(w.Cell(1, 0)->backgroundScript->IsStateShown(XManager::Normal));
    EXPECT_EQ(w.Cell(1, 1)->gridState, XManager::Empty);
    EXPECT_EQ(w.xman().slides, (std::vector<GridCell*>{w.Cell(0, 0), w.Cell(0, 1)}));
    EXPECT_EQ(w.xman().TopCells, (std::vector<GridCell*>{w.Cell(1, 0), w.Cell(1, 1), w.Cell(1, 2)}));
    EXPECT_EQ(w.xman().GetNumberOFNormalCells(), 1);
}

TEST(SetUp, ARestartReusesTheCellViews) {
    BoardTestWorld w;
    w.Play({". r", "b ."});
    platform::GameObject* firstView = w.Cell(0, 0)->background->gameObject();
    w.xman().EndLevelBegin();
    w.xman().EndLevel();
    w.Step(2);
    w.Play({". . .", "t . ."});
    EXPECT_EQ(w.Cell(0, 0)->background->gameObject(), firstView);
    EXPECT_EQ(w.board.container->childCount(), 6);
    EXPECT_EQ(w.Picture(), (std::vector<std::string>{". . .", "t . ."}));
    EXPECT_EQ(w.xman().XFromCannon.size(), 16u);
}
