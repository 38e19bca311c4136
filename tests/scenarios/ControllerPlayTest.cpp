// Keyboard and gamepad play through the real scene: script lines put keys into SDL's queue and
// drive SDL's virtual joystick, the input actions move the board cursor, and the cursor traces
// and throws as touch play does.
#include <gtest/gtest.h>

#include <algorithm>

#include "RoundScenario.h"
#include "audio/VibrateManager.h"
#include "board/GridCell.h"
#include "board/ShuffleManager.h"
#include "board/XManager.h"
#include "input/CursorCell.h"
#include "input/CursorCellControl.h"
#include "platform/core/Log.h"
#include "round/Game.h"
#include "round/RoundManager.h"
#include "round/TutorialHighlight.h"
#include "round/XLine.h"

namespace {

int SeedsOnBoard(const RoundSnapshot& s) {
    return static_cast<int>(std::count_if(s.cells.begin(), s.cells.end(), [](const auto& c) { return c.second >= 0; }));
}

// The red fixture: rows 0 to 3 full of red seeds, row 4 empty; every target a dash.
std::string RedRecord(int level = 2) { return Record(1, level, 10, 30); }

CursorCell* Cursor(RoundScenario& round) { return round.refs().Get<CursorCell>(); }

}  // namespace

TEST(ControllerPlayTest, KeysAlonePlayALevelToACaptureAndAThrow) {
    RoundScenario round("red", RedRecord());
    ASSERT_TRUE(round.Settle());
    EXPECT_EQ(round.Snap().controller, "pointer");
    EXPECT_FALSE(round.Snap().cursor.has_value()) << "no cursor before the first key";
    // The cursor starts on the middle cell (2,2); a dash to the right of it.
    ASSERT_EQ(round.Play("key Down\nkey Up\n"), "");
    EXPECT_EQ(round.Snap().controller, "keyboard");
    EXPECT_EQ(round.Snap().cursor, 12);
    ASSERT_EQ(round.Play("keydown Space\nkey Right\nkeyup Space\nsettle\n"), "");
    const auto captured = round.Snap();
    EXPECT_EQ(captured.captures, 1);
    EXPECT_EQ(captured.movesLeft, 9);
    EXPECT_EQ(SeedsOnBoard(captured), 18);
    // Up to the empty top row and select there: the seed in hand is thrown into the column.
    ASSERT_EQ(round.Play("key Up\nkey Up\nkey Return\nsettle\n"), "");
    const auto thrown = round.Snap();
    EXPECT_EQ(thrown.cursor, 23);
    EXPECT_EQ(SeedsOnBoard(thrown), 19);
    EXPECT_EQ(thrown.cells[13].second, 0) << "the thrown seed fills the column's gap";
}

TEST(ControllerPlayTest, AVirtualPadAlonePlaysToACaptureAndAQuickThrow) {
    RoundScenario round("red", RedRecord());
    ASSERT_TRUE(round.Settle());
    ASSERT_EQ(round.Play("connect pad xbox\n"), "");
    EXPECT_EQ(round.Snap().controller, "gamepad");
    EXPECT_EQ(round.Snap().cursor, 12) << "a pad plugged in brings the cursor up";
    ASSERT_EQ(round.Play("stick 0 -1 0.1\npad dpleft\npaddown a\nstick 1 0 0.1\npadup a\nsettle\n"), "");
    const auto captured = round.Snap();
    EXPECT_EQ(captured.captures, 1);
    EXPECT_EQ(captured.cursor, 7);
    // The throw button throws from a cell that holds a seed, into the cursor's column.
    ASSERT_EQ(round.Play("stick 0 -1 0.1\npad x\nsettle\n"), "");
    EXPECT_EQ(SeedsOnBoard(round.Snap()), SeedsOnBoard(captured) + 1);
    EXPECT_EQ(round.Snap().cells[17].second, 0);
}

TEST(ControllerPlayTest, APadPluggedInAndPulledOutMidRound) {
    RoundScenario round("red", RedRecord());
    ASSERT_TRUE(round.Settle());
    ASSERT_EQ(round.Play("connect pad ps\npad dpright\n"), "");
    EXPECT_EQ(round.Snap().controller, "gamepad");
    EXPECT_EQ(ControllerIcons::CurrentMainController(), ControllerIcons::Playstation);
    EXPECT_EQ(round.Snap().cursor, 13);
    // A key after the pad switches the prompts to the keyboard, a pad button back again.
    ASSERT_EQ(round.Play("key Left\n"), "");
    EXPECT_EQ(round.Snap().controller, "keyboard");
    ASSERT_EQ(round.Play("pad dpleft\n"), "");
    EXPECT_EQ(round.Snap().controller, "gamepad");
    EXPECT_EQ(round.Snap().cursor, 11);

    ASSERT_EQ(round.Play("disconnect pad\n"), "");
    EXPECT_EQ(round.Snap().controller, "pointer");
    EXPECT_EQ(ControllerIcons::CurrentMainController(), ControllerIcons::Keyboard);
    EXPECT_FALSE(round.Snap().cursor.has_value());
    EXPECT_NE(round.Play("pad a\n").find("no pad is connected"), std::string::npos);
    // The round plays on with the keys: the cursor is where the pad left it.
    ASSERT_EQ(round.Play("keydown Space\nkey Right\nkeyup Space\nsettle\n"), "");
    EXPECT_EQ(round.Snap().controller, "keyboard");
    EXPECT_EQ(round.Snap().captures, 1);
}

// A block in the way is skipped; a block at the edge leaves the cursor where it was.
TEST(ControllerPlayTest, TheCursorSkipsBlocksAndStopsAtTheEdge) {
    RoundScenario round("blocks", Record(1, 2, 10, 30));
    ASSERT_TRUE(round.Settle());
    struct Step {
        const char* keys;
        int cell;
    };
    const Step steps[] = {
        {"key Down\nkey Down\n", 0}, {"key Right\n", 2},  // over the block on cell 1
        {"key Right\n", 2},                               // the block on cell 3 is the last in the row
        {"key Left\n", 0},           {"key Left\n", 0},   // the board's edge
        {"key Up\nkey Right\n", 5},
    };
    for (const Step& step : steps) {
        ASSERT_EQ(round.Play(step.keys), "");
        EXPECT_EQ(round.Snap().cursor, step.cell) << step.keys;
    }
}

TEST(ControllerPlayTest, ATraceFollowsTheCursorBackAndNotDiagonally) {
    RoundScenario round("red", RedRecord());
    ASSERT_TRUE(round.Settle());
    ASSERT_EQ(round.Play("connect pad xbox\npaddown a\npad dpright\n"), "");
    EXPECT_TRUE(Cursor(round)->IsSwiping());
    EXPECT_EQ(round.Snap().cursor, 13);
    // The line runs from the trace to the cursor, as to a finger.
    const XLine& line = *round.refs().Get<XLine>();
    EXPECT_TRUE(line.lineVisible);
    EXPECT_EQ(line.oldSegments.size(), 1u);
    const auto cell13 = CellViewWorldPosition(round.world(), 2, 3);
    ASSERT_TRUE(cell13.has_value());
    round.Frames(30);  // the cursor has glided there
    EXPECT_NEAR(line.linePoints[1].x, cell13->x, 0.05f);
    EXPECT_NEAR(line.linePoints[1].y, cell13->y, 0.05f);
    ASSERT_EQ(round.Play("stick 0.7 0.7 0.1\n"), "");
    EXPECT_EQ(round.Snap().cursor, 13) << "a diagonal step is no step of a trace";
    ASSERT_EQ(round.Play("pad dpleft\n"), "");
    EXPECT_EQ(round.Snap().cursor, 12) << "back onto the trace's first cell takes the last one back";
    ASSERT_EQ(round.Play("padup a\nsettle\n"), "");
    EXPECT_EQ(round.Snap().captures, 0);
    EXPECT_FALSE(Cursor(round)->IsSwiping());
    EXPECT_FALSE(line.lineVisible);
    // Out of a trace the diagonal is a move.
    ASSERT_EQ(round.Play("stick 0.7 0.7 0.1\n"), "");
    EXPECT_EQ(round.Snap().cursor, 18);
}

// The throw button is refused while the select button would be: in a shuffle, before the round
// is ready and in the round's end sequence.
TEST(ControllerPlayTest, TheThrowButtonKeepsTheSelectButtonsGuards) {
    struct Guard {
        const char* name;
        void (*set)(RoundScenario&, bool);
    };
    const Guard guards[] = {
        {"shuffle", [](RoundScenario& r, bool on) { r.refs().Get<ShuffleManager>()->shuffling = on; }},
        {"round not ready", [](RoundScenario& r, bool on) { r.refs().Get<Game>()->RoundReady = !on; }},
        {"end sequence", [](RoundScenario& r, bool on) { r.refs().Get<RoundManager>()->isInEndProcess = on; }},
    };
    for (const Guard& guard : guards) {
        RoundScenario round("red", RedRecord());
        ASSERT_TRUE(round.Settle());
        ASSERT_EQ(round.Play("connect pad xbox\n"), "");
        const int before = SeedsOnBoard(round.Snap());
        guard.set(round, true);
        ASSERT_EQ(round.Play("pad x\n"), "");
        guard.set(round, false);
        ASSERT_TRUE(round.Settle());
        EXPECT_EQ(SeedsOnBoard(round.Snap()), before) << guard.name;
        ASSERT_EQ(round.Play("pad x\nsettle\n"), "");
        EXPECT_EQ(SeedsOnBoard(round.Snap()), before + 1) << guard.name;
    }
}

TEST(ControllerPlayTest, AShuffleThatClosesTheTraceEndsTheCursorsTraceToo) {
    RoundScenario round("red", RedRecord());
    ASSERT_TRUE(round.Settle());
    ASSERT_EQ(round.Play("keydown Space\n"), "");
    ASSERT_TRUE(Cursor(round)->IsSwiping());
    auto* shuffle = round.refs().Get<ShuffleManager>();
    shuffle->StartRoutine(shuffle->SimpleShuffle());
    round.Frames(1);
    EXPECT_FALSE(Cursor(round)->IsSwiping());
    ASSERT_TRUE(round.Settle());
    // Moves after it are moves, not steps of a trace, and the release captures nothing.
    ASSERT_EQ(round.Play("key Right\nkeyup Space\nsettle\n"), "");
    EXPECT_EQ(round.Snap().cursor, 13);
    EXPECT_EQ(round.Snap().captures, 0);
}

TEST(ControllerPlayTest, TheLevelsEndClosesTheCursorsTrace) {
    RoundScenario round("red", RedRecord());
    ASSERT_TRUE(round.Settle());
    ASSERT_EQ(round.Play("keydown Space\nkey Right\n"), "");
    ASSERT_TRUE(Cursor(round)->IsSwiping());
    auto* game = round.refs().Get<Game>();
    game->StartRoutine(game->EndProcessRestart(false));
    round.Frames(1);
    EXPECT_FALSE(Cursor(round)->IsSwiping());
    EXPECT_FALSE(Cursor(round)->ShowCursor());
}

TEST(ControllerPlayTest, WhileAMenuIsOpenTheCursorHearsNothing) {
    RoundScenario round("red", RedRecord());
    ASSERT_TRUE(round.Settle());
    ASSERT_EQ(round.Play("key Right\n"), "");
    auto* cursor = round.refs().Get<CursorCellControl>();
    cursor->MenuOpened();
    ASSERT_EQ(round.Play("key Right\nkey Space\n"), "");
    EXPECT_EQ(round.Snap().cursor, 13);
    EXPECT_FALSE(Cursor(round)->IsSwiping());
    cursor->MenuClosed();
    ASSERT_EQ(round.Play("key Right\n"), "");
    EXPECT_EQ(round.Snap().cursor, 14);
}

TEST(ControllerPlayTest, ARecognisedShapeRumblesThePadUnderTheVibrationSetting) {
    for (const bool setting : {true, false}) {
        RoundScenario round("red", RedRecord());
        ASSERT_TRUE(round.Settle());
        round.world().Get<audio::VibrateManager>().shouldVibrate = setting;
        platform::LogCapture log;
        ASSERT_EQ(round.Play("connect pad xbox\npaddown a\npad dpright\npadup a\nsettle\n"), "");
        ASSERT_EQ(round.Snap().captures, 1);
        EXPECT_EQ(log.Contains("virtual pad rumble"), setting);
        EXPECT_EQ(log.Count("gamepad rumble: NormalSwipe 2"), setting ? 1 : 0);
    }
}

TEST(ControllerPlayTest, TheFirstLevelOfAWorldStartsTheCursorOnCellSixteen) {
    RoundScenario round("red", RedRecord(1));
    ASSERT_TRUE(round.Settle());
    ASSERT_EQ(round.Play("connect pad generic\n"), "");
    EXPECT_EQ(round.refs().Get<CursorCellControl>()->CurrentCell()->cellNum, 16);
}

TEST(ControllerPlayTest, ThePointerMovingHidesTheCursorAndAKeyBringsItBack) {
    RoundScenario round("red", RedRecord());
    ASSERT_TRUE(round.Settle());
    ASSERT_EQ(round.Play("key Right\n"), "");
    ASSERT_EQ(round.Snap().cursor, 13);
    round.Move(0, 0);
    EXPECT_EQ(round.Snap().controller, "pointer");
    EXPECT_FALSE(round.Snap().cursor.has_value());
    round.Release();
    ASSERT_EQ(round.Play("key Z\n"), "");
    EXPECT_EQ(round.Snap().controller, "keyboard");
    EXPECT_EQ(round.Snap().cursor, 13) << "the cursor comes back where it was";
}

// Steps the cursor with the arrow keys until it is on (row, col); rows count from the bottom.
bool MoveCursorTo(RoundScenario& round, int row, int col) {
    const auto* cursor = round.refs().Get<CursorCellControl>();
    for (int step = 0; step < 20; ++step) {
        const GridCell* at = cursor->CurrentCell();
        if (at->row == row && at->column == col) return true;
        const char* key = at->row < row ? "Up" : at->row > row ? "Down" : at->column < col ? "Right" : "Left";
        if (!round.Play(std::string("key ") + key + "\n").empty()) return false;
    }
    return false;
}

// In the tutorial the cursor tells its prompts which button to show for the cell it is on.
TEST(ControllerPlayTest, TheTutorialsPromptsFollowTheCursor) {
    using Prompt = CursorCellControl::TutorialPrompt;
    RoundScenario round("sevenbyseven", Record(0, 1, 20, 6, 6, 0, 0, 0, R"(["Square","Z","L"])"));
    ASSERT_TRUE(round.Settle());
    auto* cursor = round.refs().Get<CursorCellControl>();
    std::vector<Prompt> shown;
    cursor->showTutorialPrompt = [&](const Prompt& prompt) { shown.push_back(prompt); };
    const auto* lesson = round.refs().Get<TutorialHighlight>();
    const Prompt select{ControllerIcons::Throw_Select, true, false, false};
    const Prompt move{ControllerIcons::Move, false, true, false};
    const Prompt quickThrow{ControllerIcons::Quickthrow, false, false, true};

    // The lesson opens with a throw: select on the column's next free cell, quick throw from
    // the column's other cells, move anywhere else.
    ASSERT_EQ(lesson->GetCurrentTutInput(), TutorialHighlight::Tap);
    const int column = lesson->currentTapColumn();
    const RoundSnapshot s = round.Snap();
    const auto drop =
        std::find_if(s.nextDrop.begin(), s.nextDrop.end(), [&](int cell) { return cell % s.cols == column; });
    ASSERT_NE(drop, s.nextDrop.end());
    const int dropRow = *drop / s.cols;
    ASSERT_LT(dropRow + 1, s.rows);
    ASSERT_TRUE(MoveCursorTo(round, dropRow, column));
    EXPECT_EQ(shown.back(), select);
    ASSERT_TRUE(MoveCursorTo(round, dropRow + 1, column));
    EXPECT_EQ(shown.back(), quickThrow);
    ASSERT_TRUE(MoveCursorTo(round, dropRow + 1, column + 1));
    EXPECT_EQ(shown.back(), move);

    // Then a guided trace: select on either end of the cells to trace, move off them.
    ASSERT_TRUE(MoveCursorTo(round, dropRow, column));  // back onto the free cell, and throw
    ASSERT_EQ(round.Play("key Space\nsettle\n"), "");
    ASSERT_EQ(lesson->GetCurrentTutInput(), TutorialHighlight::Swipe);
    const std::vector<GridCell*> placement = lesson->CurrentPlacement();
    ASSERT_GE(placement.size(), 2u);
    for (const GridCell* end : {placement.front(), placement.back()}) {
        ASSERT_TRUE(MoveCursorTo(round, end->row, end->column));
        EXPECT_EQ(shown.back(), select);
    }
    const auto& board = round.refs().Get<XManager>()->gridCell;
    const auto off = std::find_if(board.begin(), board.end(), [&](const GridCell* cell) {
        return cell != nullptr && cell->row == placement.back()->row && !lesson->SwipeContainsCell(cell->cellNum);
    });
    ASSERT_NE(off, board.end());
    ASSERT_TRUE(MoveCursorTo(round, (*off)->row, (*off)->column));
    EXPECT_EQ(shown.back(), move);
}
