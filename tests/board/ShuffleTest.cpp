// Shuffles and segments: a stuck board is recoloured around one placement of the target, a
// board with a free next-drop cell never is; segments are 4-connected groups; candidates keep
// glass-free placements first.
#include <gtest/gtest.h>

#include <set>

#include "BoardTestWorld.h"
#include "platform/core/Log.h"

using boardtest::BoardTestWorld;

namespace {
// Asks for a single placement only, as it matters whether one exists and not how many. It reads
// the board as it is now, so the result holds only until seeds move or change colour.
bool CanMake(BoardTestWorld& w, int shape) {
    std::vector<std::vector<GridCell*>> found;
    w.xman().FindAvailableShapes(found, true, w.xman().gridCell, w.shapes->GetShapeByType(shape));
    return !found.empty();
}
}  // namespace

// A full board in a chequered pattern offers no pair, so the shuffle has to start by itself within
// half a second. The two seconds after settling give a wrongly repeated shuffle time to show as a
// second count or a second lost move.
TEST(Shuffle, AStuckBoardIsShuffledOnceAtTheCostOfAMove) {
    BoardTestWorld w;
    w.counter->swipeCount = 10;
    w.Play({"r b r", "b r b", "r b r"});  // full, and no two touching seeds share a colour
    w.RunSeconds(0.5f);
    EXPECT_TRUE(w.board.shuffles->shuffling);
    w.Settle();
    w.RunSeconds(2);
    EXPECT_EQ(w.board.shuffles->numberOfShuffles, 1);
    EXPECT_EQ(w.counter->swipeCount, 9);
    EXPECT_TRUE(CanMake(w, ShapeManager::Dash));
    EXPECT_FALSE(w.xman().checkedShuffling && w.xman().FirstCells.empty() && !CanMake(w, ShapeManager::Dash));
}

// This is the same chequered pattern with the top right cell left free. There is still no pair,
// but a seed can be thrown into that column, so even eight seconds of waiting must cost no move.
TEST(Shuffle, NoShuffleWhileAColumnCanStillBeThrownInto) {
    BoardTestWorld w;
    w.counter->swipeCount = 10;
    w.Play({"r b .", "b r b", "r b r"});
    w.RunSeconds(8);
    EXPECT_EQ(w.board.shuffles->numberOfShuffles, 0);
    EXPECT_EQ(w.counter->swipeCount, 10);
}

TEST(Shuffle, TheWholeBoardShuffleGivesOnePlacementOneColourAndKeepsGlass) {
    BoardTestWorld w;
    // Queued before Play so that Line is already the target when the finished board is checked.
    // Ten copies keep it the target throughout the test.
    w.shapes->SetQueue(std::vector<int>(10, ShapeManager::Line));
    w.Play({"r b r b", "b 2p b r", "r b r b", "b r b r"});
    // Makes sure the line found at the end was made by the shuffle and was not in the picture from
    // the start.
    ASSERT_FALSE(CanMake(w, ShapeManager::Line));
    w.RunSeconds(0.5f);
    w.Settle();
    w.RunSeconds(2);
    EXPECT_EQ(w.board.shuffles->numberOfShuffles, 1);
    EXPECT_TRUE(CanMake(w, ShapeManager::Line));
    EXPECT_EQ(w.Cell(2, 1)->colourX, 2);  // the seed in glass keeps its colour
    EXPECT_EQ(w.Cell(2, 1)->gridState, XManager::Glass_02);
}

// With two cells the only possible pair runs through the glass. The seed in glass keeps its
// colour, so the red one has to turn blue, and the glass itself stays whole.
TEST(Shuffle, APlacementThroughGlassTakesTheColourOfTheSeedInIt) {
    BoardTestWorld w;
    w.Play({"r 2b"});
    w.RunSeconds(0.5f);
    w.Settle();
    w.RunSeconds(2);
    EXPECT_EQ(w.board.shuffles->numberOfShuffles, 1);
    EXPECT_EQ(w.Picture(), (std::vector<std::string>{"b 2b"}));
}

// Calls the candidate search directly, so nothing is recoloured and the list can be checked
// against the board as drawn. Glass is in the top and third rows, so both kinds of placement
// occur.
TEST(Shuffle, CandidatesWithoutGlassComeFirstAndThoseWithGlassLast) {
    BoardTestWorld w;
    w.Play({"r r 1r", "b b b", "1t t t", "p . ."});
    std::vector<std::vector<GridCell*>> candidates;
    w.board.shuffles->FindGridToReShuffle(w.xman().gridCell, candidates, w.shapes->GetShapeByType(ShapeManager::Dash));
    ASSERT_GE(candidates.size(), 3u);
    bool glassSeen = false;
    for (const auto& placement : candidates) {
        // Once a placement with glass has been seen, a glass-free one after it fails. This checks
        // the order without fixing which placements are found.
        const bool glass = w.board.shuffles->ShapeContainsIce(placement);
        EXPECT_TRUE(glass || !glassSeen) << "a glass-free placement after one with glass";
        glassSeen = glassSeen || glass;
        for (GridCell* cell : placement) EXPECT_TRUE(XManager::IsSeedDropAvailable(cell->gridState));
    }
    // One placement per start cell; every start is a seed in a Normal or Bubble cell.
    std::set<GridCell*> starts;
    for (const auto& placement : candidates) {
        // The insert reports false for a cell that is already in the set, so a second placement
        // from the same start cell fails here.
        EXPECT_TRUE(starts.insert(placement.front()).second);
        EXPECT_TRUE(XManager::IsNonTrappedSeedCell(placement.front()->gridState));
        EXPECT_EQ(placement.size(), 2u);
    }
}

// A line needs four cells in a row and this board is two by two, so no recolouring could help. The
// shuffle must log once, clear its flag so that play can go on, and leave the colours as they
// were.
TEST(Shuffle, NoCandidateLogsAndStillEndsTheShuffle) {
    BoardTestWorld w;
    w.shapes->SetQueue(std::vector<int>(10, ShapeManager::Line));
    platform::LogCapture log;
    w.Play({"r b", "b r"});
    w.RunSeconds(0.5f);
    w.Settle();
    w.RunSeconds(2);
    EXPECT_EQ(log.Count("CANT FIND CELLS"), 1);
    EXPECT_FALSE(w.board.shuffles->shuffling);
    EXPECT_EQ(w.Picture(), (std::vector<std::string>{"r b", "b r"}));
}

TEST(Segments, TouchingRegionsMergeAndDiagonalOnesDoNot) {
    BoardTestWorld w;
    // Segment values, top row first: the top row (1, 5, 3) touches the 1 below it; the 2 at the
    // bottom touches it only across a corner.
    w.Play({". . .", ". . .", ". . ."}, {1, 5, 3, 1, 0, 0, 0, 2, 0});
    const auto& segments = w.board.shuffles->gridSegments;
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0].groupId, 0);
    // The lone cell (0, 1) comes before the larger group because its number, 1, is lower than 3,
    // the lowest number in that group.
    EXPECT_EQ(segments[0].newCellsToAdd, (std::vector<GridCell*>{w.Cell(0, 1)}));
    // Compared as sets, so the order in which the merged cells were gathered does not matter.
    EXPECT_EQ(std::set<GridCell*>(segments[1].newCellsToAdd.begin(), segments[1].newCellsToAdd.end()),
              (std::set<GridCell*>{w.Cell(1, 0), w.Cell(2, 0), w.Cell(2, 1), w.Cell(2, 2)}));
    // Merging joins the regions 1, 5 and 3 into one group, but each cell keeps the value it had in
    // the file.
    EXPECT_EQ(w.Cell(2, 1)->segmentNumber, 5);
    EXPECT_TRUE(w.Cell(2, 2)->isSegmented);
    EXPECT_FALSE(w.Cell(1, 1)->isSegmented);
    EXPECT_EQ(w.board.shuffles->allSegmentCellsStatic.size(), 5u);
}

// The values are listed top row first, so the 2 belongs to (0, 0), right below the block, and the
// 1 to (0, 1). The cell with the 2 is left out of the segment, which then holds one cell and is no
// longer capsuled.
TEST(Segments, AValueTwoCellThatWillBeHiddenOpensItsSegment) {
    BoardTestWorld w;
    w.Play({"B .", ". ."}, {0, 0, 2, 1});
    const auto& segments = w.board.shuffles->gridSegments;
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_FALSE(segments[0].capsuled);
    EXPECT_EQ(segments[0].newCellsToAdd, (std::vector<GridCell*>{w.Cell(0, 1)}));
}

TEST(Segments, AFullSegmentIsShuffledOnlyWhenNoAvailableShapeFitsInIt) {
    struct Case {
        std::vector<std::string> excluded;
        bool shuffled;
    };
    // The run of three red seeds fits ThreeLine (and Dash); with both excluded nothing fits.
    const Case cases[] = {{{"Dash", "Corner"}, false}, {{"Dash", "3Line", "Corner", "Line", "Square", "Z"}, true}};
    for (const Case& c : cases) {
        BoardTestWorld w;
        // The call takes the shapes to leave out, not those to allow. In the second case L remains
        // available, but it needs four cells and the segment has three.
        w.shapes->SetAvailableShapes(c.excluded);
        w.Play({"r b .", "r b .", "r t ."}, {1, 0, 0, 1, 0, 0, 1, 0, 0});
        ASSERT_EQ(w.board.shuffles->gridSegments.size(), 1u);
        EXPECT_TRUE(w.board.shuffles->gridSegments[0].CheckIsFull());
        // Called directly, so the segment is judged on its own. The middle and right columns lie
        // outside it and have no say in the result.
        w.board.shuffles->CheckSegmentedCells();
        w.RunSeconds(0.2f);
        EXPECT_EQ(w.board.shuffles->numberOfShuffles, c.shuffled ? 1 : 0) << c.excluded.size();
        w.Settle();
    }
}

// The segment starts as the 2x2 square at the bottom left. The block at (2, 1) cuts off the two
// free cells of column 1, so after CheckSlides they become Empty and only the two seeds of column
// 0 remain in the segment.
TEST(Segments, HidingASegmentCellRebuildsTheSegments) {
    BoardTestWorld w;
    w.Play({"r B .", "r . .", "b . ."}, {0, 0, 0, 1, 1, 0, 1, 1, 0});
    ASSERT_EQ(w.board.shuffles->gridSegments.size(), 1u);
    EXPECT_EQ(w.board.shuffles->gridSegments[0].newCellsToAdd.size(), 4u);
    w.board.gravity->StartRoutine(w.board.gravity->CheckSlides(false));
    w.Settle();
    w.RunSeconds(1);
    // The two empty cells below the block are hidden and leave the segment.
    EXPECT_EQ(w.Cell(0, 1)->gridState, XManager::Empty);
    ASSERT_EQ(w.board.shuffles->gridSegments.size(), 1u);
    EXPECT_EQ(w.board.shuffles->gridSegments[0].newCellsToAdd, (std::vector<GridCell*>{w.Cell(0, 0), w.Cell(1, 0)}));
}
