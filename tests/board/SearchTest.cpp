// The move search on boards of records alone: directions, placements, glass, and the hint
// clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "BoardTestWorld.h"
#include "audio/SoundController.h"
#include "board/HintPace.h"
#include "platform/anim/Animator.h"
#include "round/Shape.h"

namespace {

// A board of cell records without views, drawn as a picture (see BoardTestWorld.h).
class RecordBoard {
public:
    // Builds the cells bottom row first, left to right, so a cell's place in the list equals row *
    // columns + column. The width is taken from the first picture line, so the picture needs at
    // least one line and lines of equal length.
    explicit RecordBoard(const std::vector<std::string>& picture) {
        const auto grid = boardtest::ParsePicture(picture);
        xman.numberOfRows = static_cast<int>(grid.size());
        xman.numberOfColums = static_cast<int>(grid.front().size());
        for (int row = 0; row < xman.numberOfRows; ++row) {
            for (int col = 0; col < xman.numberOfColums; ++col) {
                const auto& token =
                    grid[static_cast<std::size_t>(xman.numberOfRows - 1 - row)][static_cast<std::size_t>(col)];
                cells.push_back(
                    std::make_unique<GridCell>(platform::Vec3{}, row, col, row * xman.numberOfColums + col, &xman));
                GridCell* cell = cells.back().get();
                cell->gridState = token.state;
                // A token without a seed has a negative colour. The colour is raised to 0 for such
                // a cell, which is also the number for red, so inUse is what tells an empty cell
                // from a red seed.
                cell->inUse = token.seed >= 0;
                cell->colourX = std::max(token.seed, 0);
                xman.gridCell.push_back(cell);
            }
        }
    }
    // There is no range check: row and column must lie on the board, otherwise the index runs into
    // another row or past the end.
    GridCell* at(int row, int col) { return cells[static_cast<std::size_t>(row * xman.numberOfColums + col)].get(); }
    // Runs the search over all cells of the board and returns the placements in the order found.
    // The shape number doubles as the index into the catalogue, so it must be one of the
    // ShapeManager values.
    std::vector<std::vector<GridCell*>> Find(int shape, bool findOne = false) {
        std::vector<std::vector<GridCell*>> found;
        xman.FindAvailableShapes(found, findOne, xman.gridCell, catalogue[static_cast<std::size_t>(shape)]);
        return found;
    }

    XManager xman;
    // Owns the cells, while xman.gridCell holds plain pointers to the same objects in the same
    // order.
    std::vector<std::unique_ptr<GridCell>> cells;
    std::vector<Shape> catalogue = BuildShapeCatalogue();
};

}  // namespace

// Row 0 is the bottom, so down lowers the row number and up raises it. The first argument is what
// comes back when the step leaves the board; passing null makes such a step easy to tell from a
// real cell.
TEST(Directions, StepsStayOnTheBoard) {
    RecordBoard b({". . .", ". . .", ". . ."});
    GridCell* none = nullptr;
    GridCell* centre = b.at(1, 1);
    EXPECT_EQ(b.xman.GetCellViaDirection(none, centre, ShapeManager::down), b.at(0, 1));
    EXPECT_EQ(b.xman.GetCellViaDirection(none, centre, ShapeManager::up), b.at(2, 1));
    EXPECT_EQ(b.xman.GetCellViaDirection(none, centre, ShapeManager::left), b.at(1, 0));
    EXPECT_EQ(b.xman.GetCellViaDirection(none, centre, ShapeManager::right), b.at(1, 2));
    EXPECT_EQ(b.xman.GetCellViaDirection(none, centre, ShapeManager::down_right), b.at(0, 2));
    EXPECT_EQ(b.xman.GetCellViaDirection(none, centre, ShapeManager::up_left), b.at(2, 0));
    // Off the board the given cell comes back: a left step never wraps to the row below.
    EXPECT_EQ(b.xman.GetCellViaDirection(centre, b.at(1, 0), ShapeManager::left), centre);
    EXPECT_EQ(b.xman.GetCellViaDirection(none, b.at(2, 2), ShapeManager::right), nullptr);
    EXPECT_EQ(b.xman.GetCellViaDirection(none, b.at(0, 0), ShapeManager::down_right), nullptr);
    EXPECT_EQ(b.xman.GetCellViaDirection(none, b.at(2, 1), ShapeManager::up_right), nullptr);
}

// The blue seed at (0, 1) leaves only three red cells of the square, so nothing is found. Turning
// it red completes the square, and the search sees the change at once because it reads the colour
// from the cell record.
TEST(Search, ASquareNeedsThreeStepsOfOneRow) {
    RecordBoard b({". . .", "r r .", "r b ."});
    EXPECT_TRUE(b.Find(ShapeManager::Square).empty());
    b.at(0, 1)->colourX = 0;
    const auto found = b.Find(ShapeManager::Square);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front().size(), 4u);  // the step back to the start is not searched
    EXPECT_EQ(found.size(), 4u);          // one placement per start cell
}

TEST(Search, SeedsInGlassCountAsSeedsOfTheirColour) {
    RecordBoard b({"r 3r r", "b b t"});
    const auto found = b.Find(ShapeManager::ThreeLine);
    ASSERT_EQ(found.size(), 2u);  // from either end of the row
    // Start cells are tried in list order, so the placement from (1, 0), cell 3, comes before the
    // one that starts at (1, 2), cell 5.
    EXPECT_EQ(found.front(), (std::vector<GridCell*>{b.at(1, 0), b.at(1, 1), b.at(1, 2)}));
}

// The boards that must fail each miss by one thing: a fourth seed of another colour for Line,
// equal colours that touch only across a corner for Corner, or an Empty cell between two seeds for
// ThreeLine.
TEST(Search, EveryShapeIsFoundInAnyRotationAndNotWhereColoursBreak) {
    struct Case {
        int shape;
        std::vector<std::string> board;
        bool found;
    };
    const Case cases[] = {
        {ShapeManager::Line, {"p", "p", "p", "p"}, true},  {ShapeManager::Line, {"p p p b"}, false},
        {ShapeManager::Z, {"r r .", ". r r"}, true},       {ShapeManager::Z, {". r", "r r", "r ."}, true},
        {ShapeManager::L, {"t .", "t .", "t t"}, true},    {ShapeManager::L, {"b b b", "b . ."}, true},
        {ShapeManager::Corner, {"r .", "r r"}, true},      {ShapeManager::Corner, {"r b", "b r"}, false},
        {ShapeManager::Dash, {"r b", "p t"}, false},       {ShapeManager::ThreeLine, {"b", "b", "b"}, true},
        {ShapeManager::ThreeLine, {"b", "E", "b"}, false},
    };
    for (const Case& c : cases) {
        RecordBoard b(c.board);
        EXPECT_EQ(!b.Find(c.shape).empty(), c.found) << ShapeManager::ShapeNames[static_cast<std::size_t>(c.shape)];
    }
}

// Four seeds in a row hold three pairs, or six counting both directions, yet the full search gives
// 4: each start cell contributes one placement and then the search moves on.
TEST(Search, FindOneStopsAtTheFirstPlacement) {
    RecordBoard b({"r r r r"});
    EXPECT_EQ(b.Find(ShapeManager::Dash, true).size(), 1u);
    EXPECT_EQ(b.Find(ShapeManager::Dash, false).size(), 4u);
}

// With 0 as the third argument even the block at (1, 1) is accepted as a step. With 1 the same
// step is refused, while the free normal cell at (0, 1) still passes with 2. The edge of the board
// stops a step in either case.
TEST(Search, ShuffleStepsAcceptAnyNeighbourOnlyForTheFirstPlacement) {
    RecordBoard b({"r B", "r ."});
    EXPECT_EQ(b.xman.FindCellReShuffleViaDir(b.at(0, 0), ShapeManager::up, 0, true), b.at(1, 0));
    EXPECT_EQ(b.xman.FindCellReShuffleViaDir(b.at(1, 0), ShapeManager::right, 0, true), b.at(1, 1));
    EXPECT_EQ(b.xman.FindCellReShuffleViaDir(b.at(1, 0), ShapeManager::right, 1, true), nullptr);
    EXPECT_EQ(b.xman.FindCellReShuffleViaDir(b.at(0, 0), ShapeManager::right, 2, true), b.at(0, 1));
    EXPECT_EQ(b.xman.FindCellReShuffleViaDir(b.at(0, 0), ShapeManager::left, 0, true), nullptr);
}

// The sets overlap without being equal, so one cannot stand in for another. Glass accepts a drop
// yet blocks passing, a rotation cell blocks passing but is no column block, and an Empty cell
// takes no seed but blocks nothing.
TEST(Predicates, StateSetsAnswerAsTheBoardUsesThem) {
    struct Row {
        int code;
        bool ice, nonTrapped, drop, blocksPassing, columnBlock, slide;
    };
    const Row rows[] = {
        {XManager::Normal, false, true, true, false, false, false},
        {XManager::Bubble, false, true, true, false, false, false},
        {XManager::Empty, false, false, false, false, false, false},
        {XManager::Block, false, false, false, true, true, false},
        {XManager::Glass_01, true, false, true, true, false, false},
        {XManager::Glass_02, true, false, true, true, false, false},
        {XManager::Glass_03, true, false, true, true, false, false},
        {XManager::Rotation_0, false, false, false, true, false, false},
        {XManager::Slide_Left, false, false, false, true, true, true},
        {XManager::Slide_Right, false, false, false, true, true, true},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(XManager::IsIceBlock(r.code), r.ice) << r.code;
        EXPECT_EQ(XManager::IsNonTrappedSeedCell(r.code), r.nonTrapped) << r.code;
        EXPECT_EQ(XManager::IsSeedDropAvailable(r.code), r.drop) << r.code;
        EXPECT_EQ(XManager::CannotPassThroughCell(r.code), r.blocksPassing) << r.code;
        EXPECT_EQ(XManager::IsAColumnBlock(r.code), r.columnBlock) << r.code;
        EXPECT_EQ(XManager::IsASlide(r.code), r.slide) << r.code;
    }
    RecordBoard b({"r . o 1r"});
    // The taken red cell, the free cell and the bubble count, which makes 3. The seed in glass
    // does not, so the count goes by state and not by whether a seed is present.
    EXPECT_EQ(b.xman.GetNumberOFNormalCells(), 3);
    EXPECT_FALSE(b.xman.CheckCellIsAnAvailableType_AndInUse(b.at(0, 0), true, true));
    EXPECT_TRUE(b.xman.CheckCellIsAnAvailableType_AndInUse(b.at(0, 1), true, true));
    EXPECT_FALSE(b.xman.CheckCellIsAnAvailableType_AndInUse(b.at(0, 3), false, true));
}

// The player is quiet until one second before the chosen delay and then for two more, so with a
// delay of 15 seconds the checks fall at 14 and 16. The case with hints off waits just as long and
// must stay silent.
TEST(Hints, AHintShowsAfterTheChosenQuietTimeAndNotWhenSwitchedOff) {
    struct Case {
        bool on;
        HintPace::Delay delay;
        int quietSeconds;  // how long the player ponders before the hint
    };
    for (const Case c : {Case{true, HintPace::Delay::Normal, 15}, Case{false, HintPace::Delay::Normal, 15},
                         Case{true, HintPace::Delay::Short, 7}, Case{true, HintPace::Delay::Long, 30}}) {
        boardtest::BoardTestWorld w;
        w.world().Get<HintPace>().delay = c.delay;
        // The two red seeds in the top row are the only touching pair, so the hint has one
        // possible target. The free third column keeps the board from counting as stuck, which
        // would bring a shuffle into the test.
        w.Play({"r r .", "b t ."});
        w.xman().hintActive = c.on;
        platform::Animator* seed = w.Cell(0, 0)->_X_->_animator;
        seed->ClearRecord();
        const auto& sounds = w.world().Get<audio::SoundController>().sinks().Recording().Requests();
        // Stands in for a player who does nothing: 60 frames make one second, and MUpdate is
        // called by hand before each step.
        const auto ponder = [&w](int seconds) {
            for (int frame = 0; frame < 60 * seconds; ++frame) {
                w.xman().MUpdate();
                w.Step();
            }
        };
        ponder(c.quietSeconds - 1);
        EXPECT_EQ(seed->RecordCount(platform::AnimatorRecordKind::Trigger, "ShowHint"), 0) << c.quietSeconds;
        ponder(2);
        // One trigger on each of the two red seeds gives 2. A hint shown twice in this time would
        // give 4 and fail.
        const int hinted =
            w.Cell(1, 0)->_X_->_animator->RecordCount(platform::AnimatorRecordKind::Trigger, "ShowHint") +
            w.Cell(1, 1)->_X_->_animator->RecordCount(platform::AnimatorRecordKind::Trigger, "ShowHint");
        EXPECT_EQ(hinted, c.on ? 2 : 0) << c.quietSeconds;
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), audio::SoundRequest(audio::Effect::Hint)) > 0, c.on);
    }
}
