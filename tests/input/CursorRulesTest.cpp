// The board cursor's rules on their own: where a level starts it, and which stick positions make
// which of the eight moves.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board/GridCell.h"
#include "board/LevelStat.h"
#include "board/XManager.h"
#include "input/CursorCellControl.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "round/ShapeManager.h"

namespace {

// A board of `rows` x `cols` cells in the given states (cell-number order), for level `level`.
struct Board {
    // Members are built in the order they are declared, and the level and the board are created in
    // this world, so it has to come first.
    platform::World world;
    LevelStat* level = world.Create("Level")->AddComponent<LevelStat>();
    XManager* board = world.Create("Board")->AddComponent<XManager>();
    std::vector<std::unique_ptr<GridCell>> cells;
    // The list of states must hold rows * cols entries, since it is indexed without a check.
    Board(int rows, int cols, const std::vector<int>& states, int levelId) {
        level->levelID = levelId;
        board->chosenLevel = level;
        board->numberOfRows = rows;
        board->numberOfColums = cols;
        for (int n = 0; n < rows * cols; ++n) {
            // Cells are numbered row by row: on a board five wide, cell 14 is row 2, column 4.
            cells.push_back(std::make_unique<GridCell>(platform::Vec3{}, n / cols, n % cols, n, board));
            cells.back()->gridState = states[static_cast<std::size_t>(n)];
            // The board gets plain pointers, while the cells belong to this struct and live as
            // long as it does.
            board->gridCell.push_back(cells.back().get());
        }
    }
};

}  // namespace

TEST(CursorRulesTest, TheStartCellIsTheFirstUsableFromTheMiddleAndOnlyCellsThatExist) {
    constexpr int N = XManager::Normal, B = XManager::Block, E = XManager::Empty;
    struct Case {
        const char* name;
        int rows, cols;
        std::vector<int> states;
        int level;
        int expected;
    };
    const std::vector<int> open(25, N);
    std::vector<int> blockedTop(25, N);
    // Cells 0 to 11 stay usable. The search from the middle does not turn back to them, and the
    // answer is the fixed cell 3, not cell 0 or 11.
    for (std::size_t n = 12; n < 25; ++n) blockedTop[n] = B;
    std::vector<int> middleTaken = open;
    middleTaken[12] = B;
    // A blocked and an empty cell in a row show that both states are passed over.
    middleTaken[13] = E;
    // The middle is the cell count halved: 25 gives 12 and 6 gives 3. On the 2 x 3 board level 1
    // would want cell 16, but the numbers end at 5, so the start stays at 3. The 1 x 3 board has
    // neither 16 nor 3 and nothing usable, so it falls back to cell 0 although that is blocked.
    const Case cases[] = {
        {"the middle cell", 5, 5, open, 2, 12},
        {"past blocks from the middle", 5, 5, middleTaken, 2, 14},
        {"cell 3 when none from the middle is usable", 5, 5, blockedTop, 2, 3},
        {"cell 16 on a world's level 1", 5, 5, open, 1, 16},
        {"a board without cell 16 keeps its start", 2, 3, std::vector<int>(6, N), 1, 3},
        {"a board without cell 3 keeps its first cell", 1, 3, std::vector<int>(3, B), 1, 0},
    };
    for (const Case& c : cases) {
        Board b(c.rows, c.cols, c.states, c.level);
        GridCell* start = CursorCellControl::StartCell(*b.board);
        // An ASSERT, because the next line reads through the pointer.
        ASSERT_NE(start, nullptr) << c.name;
        EXPECT_EQ(start->cellNum, c.expected) << c.name;
    }
}

TEST(CursorRulesTest, TheStickGivesEightDirectionsOutsideItsDeadZone) {
    using D = ShapeManager::direction;
    struct Case {
        platform::Vec2 stick;
        // Empty means no move at all, which is different from every direction.
        std::optional<int> expected;
    };
    // What makes a diagonal is how the smaller part compares with the larger: 0.5 against 0.7 is
    // about 0.71 and counts, 0.44 against 0.9 is about 0.49 and does not. A stick exactly at 0.15
    // still gives no move.
    const Case cases[] = {
        {{1, 0}, D::right},
        {{-1, 0}, D::left},
        {{0, 1}, D::up},
        {{0, -1}, D::down},
        {{0.7f, 0.7f}, D::up_right},
        {{0.7f, -0.7f}, D::down_right},
        {{-0.7f, 0.5f}, D::up_left},
        {{-0.7f, -0.5f}, D::down_left},
        {{0.9f, 0.3f}, D::right},  // not steep enough for a diagonal
        {{-0.9f, -0.44f}, D::left},
        {{0.1f, 0.1f}, std::nullopt},  // the dead zone
        {{0.15f, 0}, std::nullopt},    // on the threshold itself
        {{0, -0.15f}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CursorCellControl::StickDirection(c.stick), c.expected) << c.stick.x << "," << c.stick.y;
    }
}
