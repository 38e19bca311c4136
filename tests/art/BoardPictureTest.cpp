// While the cells hold still, the board's plate and the tiles of the cells at rest are one kept
// picture, and those cells leave their tiles out; a cell that cannot be played (drawn faded)
// keeps its own tile.
#include <gtest/gtest.h>

#include <vector>

#include "ArtScene.h"
#include "art/CellArt.h"
#include "board/GridCell.h"
#include "board/XBackground.h"
#include "board/XManager.h"

namespace {

std::vector<GridCell*> CellsWithViews(XManager& board) {
    std::vector<GridCell*> cells;
    for (GridCell* cell : board.gridCell) {
        if (cell != nullptr && cell->backgroundScript != nullptr && cell->background != nullptr) cells.push_back(cell);
    }
    return cells;
}

int TilesHeld(const art::BoardArt& art, const std::vector<GridCell*>& cells) {
    int held = 0;
    for (GridCell* cell : cells) held += art.DrewTile(cell->backgroundScript) ? 1 : 0;
    return held;
}

}  // namespace

TEST(BoardPicture, HoldsTheTilesOfCellsAtRestWhileTheBoardHoldsStill) {
    ArtScene scene(0, 7);
    ASSERT_TRUE(scene.UseOffscreen(640, 480));
    ASSERT_TRUE(scene.Settle());
    scene.Frames(2);
    auto* art = scene.world().FindObjectOfType<art::BoardArt>();
    auto* board = scene.world().FindObjectOfType<XManager>(true);
    ASSERT_NE(art, nullptr);
    ASSERT_NE(board, nullptr);
    const std::vector<GridCell*> cells = CellsWithViews(*board);
    const int resting = TilesHeld(*art, cells);
    ASSERT_GT(resting, 1);

    GridCell* faded = nullptr;
    for (GridCell* cell : cells) {
        if (art->DrewTile(cell->backgroundScript)) faded = cell;
    }
    faded->backgroundScript->currentMode = XBackground::CellNormalMode::no_interaction;
    scene.Frames(1);
    EXPECT_FALSE(art->DrewTile(faded->backgroundScript)) << "a faded cell draws its own tile";
    EXPECT_EQ(TilesHeld(*art, cells), resting - 1);
    faded->backgroundScript->currentMode = XBackground::CellNormalMode::normal;
    scene.Frames(1);
    EXPECT_EQ(TilesHeld(*art, cells), resting) << "back at rest";
}
