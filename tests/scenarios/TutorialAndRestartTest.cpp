// The first two levels teach the game: level 0 tracing, level 1 throwing, each step guided by
// highlighted cells, a hand and a demonstration line. A restart from the menu plays a level anew.
#include <gtest/gtest.h>

#include <algorithm>

#include "RoundScenario.h"
#include "board/GridCell.h"
#include "board/XManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "progress/TamoInGame.h"
#include "round/Game.h"
#include "round/Goal.h"
#include "round/GoalCounter.h"
#include "round/RoundManager.h"
#include "round/ShapeManager.h"
#include "round/TutorialHighlight.h"
#include "round/tutorial/StarLine.h"
#include "round/tutorial/TutorialCellHighlight.h"
#include "round/tutorial/TutorialLines.h"
#include "round/tutorial/UITutorial.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;

// These lists name the shapes a level leaves out. This one leaves only the Dash, so any two
// neighbours of one colour make a capture; the next one leaves Line, Corner, Dash and 3Line.
const char* kDashOnly = R"(["Square","Z","Line","L","Corner","3Line"])";
const char* kFirstLevels = R"(["Square","Z","L"])";

// The lesson is looked up afresh on each call and dereferenced unchecked, so the round must
// contain one.
TutorialHighlight& Lesson(RoundScenario& round) { return *round.refs().Get<TutorialHighlight>(); }

// Keeps the order of the cells, which matters twice: the result is traced as a path and compared
// element by element.
Cells RowsAndColumns(const std::vector<GridCell*>& cells) {
    Cells out;
    for (const GridCell* cell : cells) out.emplace_back(cell->row, cell->column);
    return out;
}

// Highlights that are not shown are skipped. The rest keep the order of the list, so a comparison
// with a placement also checks that they are handed out in path order.
Cells HighlightedCells(RoundScenario& round) {
    Cells out;
    for (const TutorialCellHighlight* h : Lesson(round).highlights) {
        if (h->shown) out.emplace_back(h->cell->row, h->cell->column);
    }
    return out;
}

// A placement of the current target on the board whose colour is (or is not) `colour`.
std::optional<Cells> PlacementOfColour(RoundScenario& round, int colour, bool same) {
    XManager* board = round.refs().Get<XManager>();
    std::vector<std::vector<GridCell*>> found;
    // The search is the board's own and uses the shape that is the target now, so the answer is
    // good only until the next capture changes the target or the seeds.
    board->FindAvailableShapes(found, false, board->gridCell, round.refs().Get<ShapeManager>()->CurrentShape());
    for (const auto& placement : found) {
        // The first cell speaks for the whole placement, since a trace cannot cross colours. The
        // first match wins.
        if ((placement.front()->colourX == colour) == same) return RowsAndColumns(placement);
    }
    return std::nullopt;
}

// A failed ASSERT leaves only this helper, not the calling test: the failure is recorded and the
// test runs on. GoogleTest allows ASSERT only in functions returning void.
void TraceAndSettle(RoundScenario& round, const Cells& cells) {
    round.Trace(cells);
    ASSERT_TRUE(round.Settle());
}

void PlayOut(RoundScenario& round) {
    // At most 1800 frames, 30 seconds at 60 a second. Running out is not reported here, so callers
    // must check the result themselves.
    for (int i = 0; i < 60 * 30 && !round.completed; ++i) round.Frames(1);
}

// The names stay in the order of the events, so a position found here is also the position of the
// event in AnalyticsEvents().
std::vector<std::string> EventNames(RoundScenario& round) {
    std::vector<std::string> names;
    for (const auto& event : round.AnalyticsEvents()) names.push_back(event["event"]);
    return names;
}

TEST(Tutorial, TheFirstLevelGuidesFourTracesThenWinsOnAShapeOfAnotherColourThanTheCompletedStatue) {
    RoundScenario round("sixbysix", Record(0, 0, 20, 10, 10, 0, 0, 0, kFirstLevels));
    ASSERT_TRUE(round.Settle());
    TutorialHighlight& lesson = Lesson(round);
    Game* game = round.refs().Get<Game>();
    ASSERT_TRUE(lesson.inTut);
    EXPECT_EQ(game->gameplayMode, Game::TUTORIAL);
    EXPECT_TRUE(lesson._Anim->GetBool("Show"));

    // A trace elsewhere than the highlighted placement is refused.
    const Cells first = RowsAndColumns(lesson.CurrentPlacement());
    // A path needs a start and an end, and first.back() below relies on the placement not being
    // empty.
    ASSERT_GE(first.size(), 2u);
    const auto elsewhere = std::find_if(
        round.refs().Get<XManager>()->gridCell.begin(), round.refs().Get<XManager>()->gridCell.end(),
        [&](const GridCell* cell) {
            // True for the first grid cell that is not part of the highlighted placement.
            return std::find(first.begin(), first.end(), std::pair{cell->row, cell->column}) == first.end();
        });
    // The trace ends on a highlighted cell, so touching the placement is not enough to be
    // accepted.
    TraceAndSettle(round, {{(*elsewhere)->row, (*elsewhere)->column}, first.back()});
    EXPECT_EQ(round.Snap().captures, 0);

    // The number of finished steps, allTutInputsIndex, and the captures rise together through the
    // guided part; the refused trace above moved neither.
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE("guided trace " + std::to_string(step));
        ASSERT_EQ(lesson.GetCurrentTutInput(), TutorialHighlight::Swipe);
        // Read anew in each round of the loop, because every accepted trace moves the lesson on to
        // another placement.
        Cells placement = RowsAndColumns(lesson.CurrentPlacement());
        EXPECT_EQ(HighlightedCells(round), placement);
        EXPECT_TRUE(lesson._UITut->showing && lesson._UITut->Swiping());
        // The last guided trace starts from the far end of its placement.
        if (step == 3) std::reverse(placement.begin(), placement.end());
        TraceAndSettle(round, placement);
        EXPECT_EQ(round.Snap().captures, step + 1);
        EXPECT_EQ(lesson.allTutInputsIndex, step + 1);
    }

    // Free traces: the guidance is gone, any shape counts; the girl turns to her next lesson at eight.
    platform::Animator* girl = round.refs().Get<TamoInGame>()->_Anim;
    // Steps 4 to 8 are five free traces, which with the four guided ones makes nine.
    for (int step = 4; step < 9; ++step) {
        SCOPED_TRACE("free trace " + std::to_string(step));
        ASSERT_EQ(lesson.GetCurrentTutInput(), TutorialHighlight::User);
        EXPECT_FALSE(lesson._Anim->GetBool("Show"));
        EXPECT_TRUE(HighlightedCells(round).empty());
        // The girl's record is never cleared here, so each trace is judged by the difference. Only
        // step 7, the eighth trace, may add a trigger.
        const int lessonsBefore = girl->RecordCount(platform::AnimatorRecordKind::Trigger, "TutorialTrigger");
        // Prefers a shape of colour 0 and falls back to another colour, so the traces gather on
        // one statue as long as the board permits.
        const auto any =
            PlacementOfColour(round, 0, true) ? PlacementOfColour(round, 0, true) : PlacementOfColour(round, 0, false);
        ASSERT_TRUE(any.has_value());
        TraceAndSettle(round, *any);
        EXPECT_EQ(girl->RecordCount(platform::AnimatorRecordKind::Trigger, "TutorialTrigger") - lessonsBefore,
                  step == 7 ? 1 : 0);
    }
    // The ninth shape completes the statue of its colour.
    const int completed = XManager::lastColour;
    EXPECT_TRUE(round.refs().Get<Goal>()->_Goals[static_cast<std::size_t>(completed)]->tutComplete);
    // The level has the two colours 0 and 1, so 1 - completed is the other one: 1 for 0, and 0 for
    // 1.
    EXPECT_FALSE(round.refs().Get<Goal>()->_Goals[static_cast<std::size_t>(1 - completed)]->tutComplete);

    // One more of that colour does not end the lesson.
    const auto sameColour = PlacementOfColour(round, completed, true);
    ASSERT_TRUE(sameColour.has_value());
    TraceAndSettle(round, *sameColour);
    EXPECT_TRUE(game->PlayTutorialMode);
    // Nine steps are done, four guided and five free. The tenth is still waiting for the other
    // colour.
    EXPECT_EQ(lesson.allTutInputsIndex, 9);
    EXPECT_EQ(round.Snap().result, "playing");

    // One of the other colour does, and wins the level.
    const auto otherColour = PlacementOfColour(round, completed, false);
    ASSERT_TRUE(otherColour.has_value());
    round.Trace(*otherColour);
    // The win takes time to play out, so the frames run until the round reports completion.
    PlayOut(round);
    EXPECT_FALSE(game->PlayTutorialMode);
    EXPECT_EQ(round.Snap().result, "won");
    EXPECT_TRUE(round.completedWon);
    const auto names = EventNames(round);
    const auto complete = std::find(names.begin(), names.end(), "TutorialComplete");
    ASSERT_NE(complete, names.end());
    // The search starts at TutorialComplete instead of at the beginning, so a LevelWin sent before
    // it would not be found.
    EXPECT_NE(std::find(complete, names.end(), "LevelWin"), names.end());
    const auto events = round.AnalyticsEvents();
    // The distance from the first name is the index of the event, as both lists have the same
    // order.
    const auto& values = events[static_cast<std::size_t>(complete - names.begin())]["values"];
    std::vector<std::string> keys;
    for (auto it = values.begin(); it != values.end(); ++it) keys.push_back(it.key());
    // The keys are compared in the order they were written, which is not alphabetical; a JSON type
    // that sorts its keys would fail here.
    EXPECT_EQ(keys, (std::vector<std::string>{"level", "world", "timeTaken", "level_iD"}));
    EXPECT_EQ(values["level_iD"], 1);
}

// The next-drop cell of a column (its row), from the dump.
int DropRow(RoundScenario& round, int column) {
    const RoundSnapshot s = round.Snap();
    // Cell numbers split into row and column by division: with seven columns, cell 9 is column 2
    // (9 % 7) and row 1 (9 / 7). The result is -1 when no listed cell lies in the column, so
    // callers must ask for a column that can still take a seed.
    for (int cell : s.nextDrop) {
        if (cell % s.cols == column) return cell / s.cols;
    }
    return -1;
}

TEST(Tutorial, TheSecondLevelTakesTapsOnlyInTheHighlightedColumnBetweenGuidedTracesThenPlaysOn) {
    RoundScenario round("sevenbyseven", Record(0, 1, 20, 6, 6, 0, 0, 0, kFirstLevels));
    ASSERT_TRUE(round.Settle());
    TutorialHighlight& lesson = Lesson(round);
    Game* game = round.refs().Get<Game>();
    GoalCounter* red = round.refs().Get<Goal>()->_Goals[0];
    EXPECT_FALSE(red->goalTextShown);  // hidden while the tutorial plays
    // The expected column of each Tap step in turn. The index tap moves only on Tap steps, so the
    // traces in between do not disturb the pairing.
    const std::vector<int> columns{1, 2, 1, 2, 1};
    std::size_t tap = 0;
    for (TutorialHighlight::PlayerInput kind : TutorialHighlight::allTutInputsLevelTwo) {
        // Copied before any input, because the lesson raises its own index as soon as the step is
        // done.
        const int step = lesson.allTutInputsIndex;
        SCOPED_TRACE("step " + std::to_string(step));
        ASSERT_EQ(lesson.GetCurrentTutInput(), kind);
        // The dump is taken before the step is played, so it describes the step that is still
        // waiting.
        const auto dumped = ToJson(round.Snap())["tutorial"];
        EXPECT_EQ(dumped["step"], step);
        if (kind == TutorialHighlight::Swipe) {
            EXPECT_EQ(dumped["kind"], "Swipe");
            TraceAndSettle(round, RowsAndColumns(lesson.CurrentPlacement()));
        } else {
            const int column = columns[tap++];
            EXPECT_EQ(lesson.currentTapColumn(), column);
            EXPECT_EQ(dumped["kind"], "Tap");
            EXPECT_EQ(dumped["column"], column);
            // Compares columns only: which rows are lit is left open. With no highlighted cell the
            // loop would check nothing.
            for (const auto& [row, col] : HighlightedCells(round)) EXPECT_EQ(col, column);
            EXPECT_TRUE(lesson._UITut->showing && !lesson._UITut->Swiping());
            // Refused in every other column: nothing lands, the step stays.
            const int other = column == 1 ? 2 : 1;
            // The row is noted before the tap. An accepted tap would move the drop cell up, and
            // the check below has to look at the cell that was aimed at.
            const int otherRow = DropRow(round, other);
            round.Tap(otherRow, other);
            ASSERT_TRUE(round.Settle());
            // Row times seven plus column, as on any board of seven columns: row 1, column 2 is
            // cell 9. The value -1 means no seed.
            EXPECT_EQ(round.Snap().cells[static_cast<std::size_t>(otherRow * 7 + other)].second, -1);
            EXPECT_EQ(lesson.allTutInputsIndex, step);
            const int row = DropRow(round, column);
            round.Tap(row, column);
            ASSERT_TRUE(round.Settle());
            EXPECT_NE(round.Snap().cells[static_cast<std::size_t>(row * 7 + column)].second, -1);
        }
        // One step per pass, for traces and taps alike; the refused tap did not count.
        EXPECT_EQ(lesson.allTutInputsIndex, step + 1);
    }
    // All five expected columns were used, so the lesson had no fewer Tap steps than the list.
    EXPECT_EQ(tap, columns.size());
    // A second of frames before settling lets the tutorial close after its last step.
    round.Frames(60);
    ASSERT_TRUE(round.Settle());
    EXPECT_FALSE(game->PlayTutorialMode);
    EXPECT_EQ(game->gameplayMode, Game::NORMAL);
    EXPECT_TRUE(red->goalTextShown);
    // The dump holds a null tutorial once the lesson is over, where it had step and kind before.
    EXPECT_TRUE(ToJson(round.Snap())["tutorial"].is_null());
    EXPECT_EQ(round.Snap().result, "playing");
    // Play goes on as usual: a throw into any column.
    const int row = DropRow(round, 0);
    round.Tap(row, 0);
    ASSERT_TRUE(round.Settle());
    // In column 0 the cell number is just row * 7.
    EXPECT_NE(round.Snap().cells[static_cast<std::size_t>(row * 7)].second, -1);
}

TEST(Tutorial, QuittingATutorialLevelEndsTheTutorialWithoutTheAutomaticWin) {
    RoundScenario round("sixbysix", Record(0, 0, 20, 10, 10, 0, 0, 0, kFirstLevels));
    ASSERT_TRUE(round.Settle());
    round.refs().Get<Game>()->BackToMainMenu();
    PlayOut(round);
    // Two more seconds after the end, so that a win arriving late would still be noticed.
    round.Wait(2);
    EXPECT_FALSE(Lesson(round).inTut);
    EXPECT_FALSE(round.refs().Get<Game>()->PlayTutorialMode);
    // Only a win is ruled out; the test does not fix what the result of a level left early is
    // called.
    EXPECT_NE(round.Snap().result, "won");
    const auto names = EventNames(round);
    EXPECT_EQ(std::find(names.begin(), names.end(), "TutorialComplete"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "LevelWin"), names.end());
}

TEST(Tutorial, ARestartedLessonBeginsAgainFromItsFirstStep) {
    RoundScenario round("sixbysix", Record(0, 0, 20, 10, 10, 0, 0, 0, kFirstLevels));
    ASSERT_TRUE(round.Settle());
    // One step is finished first. Without it the index would be 0 before the restart as well, and
    // the check for 0 below would prove nothing.
    TraceAndSettle(round, RowsAndColumns(Lesson(round).CurrentPlacement()));
    ASSERT_EQ(Lesson(round).allTutInputsIndex, 1);
    round.refs().Get<Game>()->RestartLvlClicked();
    // The restart gets two frames to begin before the round is asked to settle.
    round.Frames(2);
    ASSERT_TRUE(round.Settle());
    round.Wait(1);  // long after the ended lesson would have let go
    ASSERT_TRUE(round.Settle());
    EXPECT_TRUE(Lesson(round).inTut);
    EXPECT_TRUE(round.refs().Get<Game>()->PlayTutorialMode);
    EXPECT_EQ(Lesson(round).allTutInputsIndex, 0);
    EXPECT_EQ(round.Snap().captures, 0);
    EXPECT_TRUE(Lesson(round)._Anim->GetBool("Show"));
    // The highlights must belong to the new placement, with none left over from the lesson that
    // was cut off.
    EXPECT_EQ(HighlightedCells(round), RowsAndColumns(Lesson(round).CurrentPlacement()));
}

// A step being set up when the round ends would open input once it is ready.
TEST(Tutorial, AStepBeingSetUpWhenTheLevelIsLeftNeverOpensInput) {
    RoundScenario round("sevenbyseven", Record(0, 1, 20, 6, 6, 0, 0, 0, kFirstLevels));
    ASSERT_TRUE(round.Settle());
    // The first step of this level is a tap in column 1, so this tap is accepted and makes the
    // lesson prepare the next step.
    round.Tap(DropRow(round, 1), 1);
    round.Frames(2);
    ASSERT_FALSE(round.refs().Get<Game>()->RoundReady);  // the next step is being set up
    round.refs().Get<Game>()->BackToMainMenu();
    PlayOut(round);
    // Five seconds give an abandoned set-up ample time to finish and open input, if anything still
    // ran it.
    round.Wait(5);
    EXPECT_FALSE(round.refs().Get<Game>()->RoundReady);
    EXPECT_FALSE(Lesson(round).inTut);
}

TEST(Tutorial, ATapStepWhoseColumnCannotTakeASeedIsSkipped) {
    // Set up before the round, because the message is logged while the lesson starts.
    platform::LogCapture log;
    RoundScenario round("blockedmiddle", Record(0, 1, 20, 6, 0, 0, 0, 0, kDashOnly));
    ASSERT_TRUE(round.Settle());
    EXPECT_TRUE(log.Contains("tutorial: column 1 cannot take a seed; the tap step is skipped"));
    EXPECT_EQ(Lesson(round).allTutInputsIndex, 1);
    // The tap counter moves on with the step counter, so the skipped tap also uses up its place in
    // the row of columns.
    EXPECT_EQ(Lesson(round).currentTap, 1);
    EXPECT_EQ(Lesson(round).GetCurrentTutInput(), TutorialHighlight::Swipe);
    // Skipping must end with open input, or the player would be stuck before the trace that
    // follows.
    EXPECT_TRUE(round.refs().Get<Game>()->RoundReady);
}

TEST(Tutorial, WhenNoPlacementCanEverBeMadeTheFillsStopAndAnyShapeIsTaken) {
    platform::LogCapture log;
    // All shapes but the Square are left out, and a Square needs two columns side by side.
    RoundScenario round("onecolumn", Record(0, 0, 20, 10, 0, 0, 0, 0, R"(["Z","Line","L","Corner","Dash","3Line"])"));
    // The fills and the shuffle have to run their course before the guidance is given up, so this
    // settle is given a limit of its own.
    ASSERT_TRUE(round.Settle(300));
    EXPECT_TRUE(Lesson(round)._TutLines->guidanceLost);
    // Counted rather than merely found: each message comes once, so the lesson does not go round
    // and round filling and shuffling.
    EXPECT_EQ(log.Count("tutorial: the board fills made no placement; the board is shuffled"), 1);
    EXPECT_EQ(log.Count("tutorial: no placement can be made; this step takes any shape"), 1);
    // With the guidance lost, a cell is no longer held against a placement.
    EXPECT_TRUE(Lesson(round).CheckCellLocations(0, 0));
}

// The demonstration: the hand rests on the first cell, draws the line cell by cell riding its
// tip, lifts, and starts again.
TEST(Tutorial, TheDemonstrationLineLoopsWithTheHand) {
    RoundScenario round("sixbysix", Record(0, 0, 20, 10, 10, 0, 0, 0, kFirstLevels));
    ASSERT_TRUE(round.Settle());
    TutorialLines* lines = Lesson(round)._TutLines;
    UITutorial* hand = Lesson(round)._UITut;
    auto* line = round.refs().Get<GamePlay::Shape_Interaction::StarLine>();
    XManager* board = round.refs().Get<XManager>();
    // Three cells in one row: x alone then tells how far the demonstration has got.
    const std::vector<GridCell*> cells{board->FindCell(0, 0), board->FindCell(0, 1), board->FindCell(0, 2)};
    // A lambda, so each check reads where the hand is at that moment.
    auto handAt = [&] { return hand->hand->transform().position(); };
    auto above = [](const GridCell* cell) {
        return TutorialCellHighlight::ViewPositionOf(cell) + platform::Vec3{0, 0.075f, 0};
    };
    // Time counts from here. The waits add up to 0.5, 2.25, 2.85, 3.75 and 4.85 seconds, so
    // changing one shifts every later check.
    lines->PlayLines(cells);
    round.Wait(0.5f);  // resting on the first cell
    EXPECT_TRUE(hand->showing);
    EXPECT_FALSE(line->ShowLine());
    EXPECT_NEAR(handAt().x, above(cells[0]).x, 1e-4);
    round.Wait(1.75f);  // the first segment drawn, the second not begun
    EXPECT_TRUE(line->ShowLine());
    // After one segment the line has two points, and the last one is its tip.
    ASSERT_EQ(line->lineRenderer.size(), 2u);
    EXPECT_NEAR(handAt().x, above(cells[1]).x, 1e-3);
    EXPECT_NEAR(line->lineRenderer.back().y, above(cells[1]).y, 1e-3);
    round.Wait(0.6f);  // half-way along the second: the hand rides the tip
    // The margin of 0.01 on both sides proves that the hand is between the two cells, not resting
    // on either.
    EXPECT_GT(handAt().x, above(cells[1]).x + 0.01f);
    EXPECT_LT(handAt().x, above(cells[2]).x - 0.01f);
    EXPECT_NEAR(line->lineRenderer.back().x, handAt().x, 1e-4);
    round.Wait(0.9f);  // done: lifted
    EXPECT_FALSE(hand->showing);
    EXPECT_FALSE(line->ShowLine());
    // The points must be gone before the next loop, or the new line would start with the old one.
    EXPECT_TRUE(line->lineRenderer.empty());
    round.Wait(1.1f);  // and again
    EXPECT_TRUE(hand->showing);
    EXPECT_NEAR(handAt().x, above(cells[0]).x, 1e-4);
}

// The girl's fill of the board stopped half-way (a restart) must not keep the board busy.
TEST(Tutorial, AFillStoppedHalfWayDoesNotKeepTheBoardBusy) {
    RoundScenario round("empty", Record(1, 2, 20, 10, 10, 0, 0, 1));
    ASSERT_TRUE(round.Settle());
    XManager* board = round.refs().Get<XManager>();
    board->StartRoutine(board->TamoPreparingGrid(nullptr));
    round.Wait(0.5f);  // the girl gets ready to throw
    // Makes sure the fill is really under way; otherwise the restart would have nothing to stop.
    ASSERT_TRUE(board->_TamoPreparingGrid);
    round.refs().Get<Game>()->RestartLvlClicked();
    round.Frames(2);
    // The fill never reached its end, so the flag has to be cleared by the restart itself. Left
    // set, it would keep the board from settling.
    EXPECT_FALSE(board->_TamoPreparingGrid);
    EXPECT_TRUE(round.Settle());
}

TEST(Restart, FromTheMenuThePlayBeginsAgain) {
    RoundScenario round("red", Record(1, 2, 10, 30, 0, 0, 0, 1, kDashOnly));
    ASSERT_TRUE(round.Settle());
    // Spends a move and takes the seed from cell 0, so the restart has both to put back.
    round.Trace({{0, 0}, {0, 1}});
    ASSERT_TRUE(round.Settle());
    EXPECT_EQ(round.Snap().movesLeft, 9);
    round.refs().Get<Game>()->RestartLvlClicked();
    round.Frames(2);
    EXPECT_TRUE(round.refs().Get<RoundManager>()->isInEndProcess);
    ASSERT_TRUE(round.Settle());
    const auto s = round.Snap();
    EXPECT_EQ(s.movesLeft, 10);
    EXPECT_EQ(s.result, "playing");
    EXPECT_EQ(s.cells[0].second, 0);  // the level's starting seeds are back
    // A restart is not an end of the level: completion must not be reported.
    EXPECT_FALSE(round.completed);
    const auto events = round.AnalyticsEvents();
    // Guards the access to the second event below.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[1]["event"], "RestartLevel");
    // Compared as text, so the order of the keys and the integer form of the values count too.
    EXPECT_EQ(events[1]["values"].dump(), R"({"level":2,"world":1,"level_iD":11})");
    EXPECT_TRUE(ToJson(s).at("tutorial").is_null());  // no tutorial on this level
}

// A throw still on its way when the level restarts must not keep the round busy for good.
TEST(Restart, WithAThrowOnItsWayTheRoundSettlesAgain) {
    RoundScenario round("red", Record(1, 2, 10, 30, 0, 0, 0, 1, kDashOnly));
    ASSERT_TRUE(round.Settle());
    round.Trace({{0, 0}, {0, 1}});
    ASSERT_TRUE(round.Settle());
    const RoundSnapshot s = round.Snap();
    ASSERT_FALSE(s.nextDrop.empty());
    // Turns the cell number back into row and column, as DropRow does: with five columns, cell 22
    // would be row 4, column 2. The check above keeps index 0 valid.
    round.Tap(s.nextDrop[0] / s.cols, s.nextDrop[0] % s.cols);
    // Ten frames are meant to catch the seed in the air; the busy check confirms it, so a faster
    // throw would fail here and not pass unnoticed.
    round.Frames(10);
    ASSERT_TRUE(round.world().activity().Busy());  // the throw is on its way
    round.refs().Get<Game>()->RestartLvlClicked();
    EXPECT_TRUE(round.Settle());
    // The full ten moves show that the level was started anew, not just that it came to rest.
    EXPECT_EQ(round.Snap().movesLeft, 10);
}

}  // namespace
