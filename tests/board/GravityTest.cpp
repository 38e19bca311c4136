// Gravity and slides: stretches between stops close up, Empty cells are passed over, slides
// move a resting seed into the next column, and cells that cannot be filled are hidden.
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardTestWorld.h"
#include "audio/SoundController.h"

using boardtest::BoardTestWorld;

namespace {
void Capture(BoardTestWorld& w, std::vector<GridCell*> cells) {
    w.xman().StartRoutine(w.xman().ShapeFound(std::move(cells), true, false));
}
void CheckSlides(BoardTestWorld& w) { w.board.gravity->StartRoutine(w.board.gravity->CheckSlides(false)); }
}  // namespace

struct FallCase {
    const char* name;
    std::vector<std::string> before;
    std::vector<std::pair<int, int>> captured;  // (row, column)
    std::vector<std::string> after;
};

class Gravity : public ::testing::TestWithParam<FallCase> {};

TEST_P(Gravity, ClosesUpTheCapturedStretches) {
    BoardTestWorld w;
    w.Play(GetParam().before);
    std::vector<GridCell*> cells;
    for (auto [row, col] : GetParam().captured) cells.push_back(w.Cell(row, col));
    Capture(w, cells);
    w.Settle();
    w.RunSeconds(1);
    EXPECT_EQ(w.Picture(), GetParam().after);
    // Every seed sits in the cell it is booked into, at that cell's place.
    for (GridCell* cell : w.xman().gridCell) {
        if (!cell->inUse) continue;
        EXPECT_EQ(cell->_X_->Cell, cell);
        const auto at = cell->_X_->transform().position();
        EXPECT_NEAR(at.x, cell->cellPosition.x, 1e-3);
        EXPECT_NEAR(at.y, cell->cellPosition.y, 1e-3);
    }
}

// Each board keeps a free cell in its last column, so it is never stuck and no shuffle
// recolours it while it falls. Cells below a block that can never be filled again are hidden
// (E) once the slide check after the capture has run.
INSTANTIATE_TEST_SUITE_P(
    Stretches, Gravity,
    ::testing::Values(
        // Only the seed between the bottom and the block falls.
        FallCase{
            "BlockStopsTheFall", {"b .", "B .", "p .", "r .", "t ."}, {{1, 0}}, {"b .", "B .", "E .", "p .", "t ."}},
        // The Empty cell is passed over; the seeds keep their order.
        FallCase{"EmptyCellIsPassedOver",
                 {"b .", "p .", "E .", "r .", "t ."},
                 {{0, 0}},
                 {". .", "b .", "E .", "p .", "r ."}},
        // Glass is a stop too: the seeds above it stay up.
        FallCase{"GlassHoldsTheSeedsAbove", {"b .", "1r .", "t .", "p ."}, {{0, 0}}, {"b .", "1r .", ". .", "t ."}},
        // Two stretches of one column captured at once both close up; the empty cell traced
        // beside them is left out.
        FallCase{"TwoStretchesOfOneColumn",
                 {"p r .", "r . .", "R . .", "b . .", "t . ."},
                 {{3, 0}, {3, 1}, {0, 0}},
                 {". r .", "p . .", "R . .", ". . .", "b . ."}},
        // A floating starting seed falls once its column is touched.
        FallCase{"FloatingSeedFalls", {"b .", ". .", "r t"}, {{0, 0}}, {". .", ". .", "b t"}}),
    [](const ::testing::TestParamInfo<FallCase>& param) { return param.param.name; });

TEST(Slide, MovesTheRestingSeedIntoTheNextColumnAndTheColumnAboveFalls) {
    BoardTestWorld w;
    w.Play({". . . t", ". . . r", ". . . <", ". . . .", ". . . ."});
    X* sliding = w.Cell(3, 3)->_X_;
    CheckSlides(w);
    w.RunSeconds(0.1f);
    EXPECT_EQ(w.xman().ColsActiveInSliding, (std::vector<int>{2}));
    EXPECT_EQ(w.Cell(3, 3)->_X_, sliding);  // it waits a quarter of a second first
    w.Settle();                             // the board stays busy until the last pass of the chain has ended
    // The seed above fell onto the slide's cell and slid after it: a chain of two. The cells
    // below the slide can never be filled and are hidden.
    EXPECT_EQ(w.Picture(), (std::vector<std::string>{". . . .", ". . . .", ". . . <", ". . t E", ". . r E"}));
    EXPECT_EQ(w.Cell(0, 2)->_X_, sliding);
    EXPECT_TRUE(w.xman().ColsActiveInSliding.empty());
    EXPECT_FALSE(w.board.gravity->checkingSlides);
    EXPECT_EQ(w.board.gravity->slidesDone, 2);
}

TEST(Slide, NothingSlidesWhileTheCellBesideTheSlideIsTaken) {
    BoardTestWorld w;
    w.Play({". . . .", ". . . r", ". . p <", ". . t ."});
    CheckSlides(w);
    w.Settle();
    w.RunSeconds(1);
    EXPECT_EQ(w.Picture(), (std::vector<std::string>{". . . .", ". . . r", ". . p <", ". . t E"}));
    EXPECT_EQ(w.board.gravity->slidesDone, 0);
}

TEST(Slide, AChainOfSlidesRunsToItsEnd) {
    BoardTestWorld w;
    // The seed slides right off the first slide, lands above the second and slides again.
    w.Play({"r . .", "> . .", ". > .", ". . ."});
    CheckSlides(w);
    w.Settle();
    w.RunSeconds(1);
    EXPECT_EQ(w.Picture(), (std::vector<std::string>{". . .", "> . .", "E > .", "E E r"}));
    EXPECT_EQ(w.board.gravity->slidesDone, 2);
}

TEST(Hiding, AnEmptyCellThatCanNeverBeFilledIsHiddenAfterTheSlideCheck) {
    BoardTestWorld w;
    w.Play({". B .", ". r .", ". . ."});
    // Below the block: (1, 1) holds a seed and stays, (0, 1) is empty.
    ASSERT_EQ(w.xman().cellsToHide, (std::vector<GridCell*>{w.Cell(1, 1), w.Cell(0, 1)}));
    CheckSlides(w);
    w.Settle();
    EXPECT_EQ(w.Cell(0, 1)->gridState, XManager::Empty);
    EXPECT_EQ(w.Cell(1, 1)->gridState, XManager::Normal);
    EXPECT_EQ(w.xman().cellsToHide, (std::vector<GridCell*>{w.Cell(1, 1)}));
    // Its seed captured, the kept cell goes at the end of the next slide check.
    Capture(w, {w.Cell(1, 1)});
    w.Settle();
    EXPECT_EQ(w.Cell(1, 1)->gridState, XManager::Empty);
    EXPECT_TRUE(w.xman().cellsToHide.empty());
    const auto& sounds = w.world().Get<audio::SoundController>().sinks().Recording().Requests();
    w.RunSeconds(1);
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), audio::SoundRequest(audio::Effect::CellHides)), sounds.end());
}
