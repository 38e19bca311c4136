#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/bot/BotBoard.h"
#include "round/Shape.h"

using tamo::bot::BoardView;

namespace {

constexpr int kDash = 5;
constexpr int kL = 3;
constexpr int kCorner = 4;

// A board written top row first: each cell a state letter and a seed letter
// ('.' Normal, 'b' Bubble, '1'..'3' glass; 'R' 'B' 'P' 'T' a seed, '.' none).
BoardView Board(const std::vector<std::string>& topFirst, std::array<int, 4> need, int hand = 0) {
    BoardView view;
    view.rows = static_cast<int>(topFirst.size());
    view.cols = static_cast<int>(topFirst.front().size() / 3 + 1);
    view.states.assign(static_cast<std::size_t>(view.rows * view.cols), 0);
    view.seeds.assign(view.states.size(), -1);
    for (int r = 0; r < view.rows; ++r) {
        const std::string& line = topFirst[static_cast<std::size_t>(view.rows - 1 - r)];
        for (int c = 0; c < view.cols; ++c) {
            const char state = line[static_cast<std::size_t>(c * 3)];
            const char seed = line[static_cast<std::size_t>(c * 3 + 1)];
            const auto k = static_cast<std::size_t>(r * view.cols + c);
            view.states[k] = state == 'b' ? 1 : (state >= '1' && state <= '3') ? 3 + (state - '0') : 0;
            view.seeds[k] = seed == 'R' ? 0 : seed == 'B' ? 1 : seed == 'P' ? 2 : seed == 'T' ? 3 : -1;
        }
    }
    view.need = need;
    view.handColour = hand;
    return view;
}

const Shape& ShapeNumber(int number) {
    static const std::vector<Shape> catalogue = BuildShapeCatalogue();
    return catalogue[static_cast<std::size_t>(number)];
}

}  // namespace

TEST(BotBoard, PlacementValueWeighsNeededSeedsGlassBubblesAndWhatStandsBesideGlass) {
    //  row 1:  .R .R .B
    //  row 0:  bR 2B 1B      red still needed: 1
    const BoardView board = Board({".R .R .B", "bR 2B 1B"}, {1, 0, 0, 0});
    const struct {
        const char* name;
        std::vector<int> cells;  // cell numbers: row × 3 + column
        int value;
    } cases[] = {
        // one red seed counts (only one is needed); (1,1) stands on the blue glass
        {"two red seeds", {3, 4}, 10 + 8},
        // the bubbled seed is not removed, so only (1,0) scores; the bubble stands beside blue glass
        {"a bubble and a seed", {0, 3}, 6 + 10 + 8},
        // blue is not needed: the glass alone counts, the weak one breaking as the strong one weakens
        {"two glass cells", {1, 2}, 12 + 12},
        {"a blue seed and its glass", {5, 2}, 12},
    };
    for (const auto& c : cases) EXPECT_EQ(tamo::bot::PlacementValue(board, c.cells), c.value) << c.name;
}

TEST(BotBoard, PlacementsThroughFollowTheShapesStepRows) {
    //  row 1:  .R .. ..
    //  row 0:  .R .R .B
    const BoardView board = Board({".. .. ..", ".R .. ..", ".R .R .B"}, {});
    const auto corners = tamo::bot::PlacementsThrough(board, 3, ShapeNumber(kCorner));  // through (1,0)
    ASSERT_FALSE(corners.empty());
    for (const auto& p : corners) EXPECT_NE(std::find(p.begin(), p.end(), 3), p.end());
    EXPECT_TRUE(tamo::bot::PlacementsThrough(board, 3, ShapeNumber(kL)).empty());     // three reds make no L
    EXPECT_TRUE(tamo::bot::PlacementsThrough(board, 2, ShapeNumber(kDash)).empty());  // the blue seed is alone
}

TEST(BotBoard, ThrowsWhereTheSeedInHandOpensATraceOrTouchesItsColour) {
    //  row 2:  .. .. .. ..
    //  row 1:  .. .. .. ..
    //  row 0:  .R .. 1R .B      hand red, red still needed
    const BoardView board = Board({".. .. .. ..", ".. .. .. ..", ".R .. 1R .B"}, {3, 0, 0, 0});
    const Shape& dash = ShapeNumber(kDash);
    const int beside = tamo::bot::ThrowValue(board, 1, dash);  // (0,1): between a red seed and red glass
    const int onRed = tamo::bot::ThrowValue(board, 4, dash);   // (1,0): on the red seed
    const int onBlue = tamo::bot::ThrowValue(board, 7, dash);  // (1,3): on the blue seed
    const int alone = tamo::bot::ThrowValue(board, 9, dash);   // (2,1): touches nothing
    EXPECT_GT(beside, onRed);
    EXPECT_GT(onRed, onBlue);
    EXPECT_EQ(onBlue, 1);
    EXPECT_EQ(alone, 1);
}
