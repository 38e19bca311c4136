// Traces through the pointer: every shape in a rotation and a mirror, the Square's fourth step,
// going back, colours that do not match, releases with too few steps, and the five-cell limit.
#include <gtest/gtest.h>

#include "RoundScenario.h"
#include "board/GridCell.h"
#include "board/X.h"
#include "board/XManager.h"
#include "platform/anim/Animator.h"
#include "round/ShapeManager.h"
#include "round/ShapeSwipe.h"
#include "round/UITargetShape.h"
#include "round/XLine.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;

// One case of the parameterised test. The cells are (row, column) pairs in the order the pointer
// visits them, with row 0 at the bottom. The name becomes part of the test's name, so it must be
// unique and hold only letters, digits or underscores, as GoogleTest demands.
struct ShapeTrace {
    const char* name;
    int shape;
    Cells cells;
};

// How the case reads in test listings: its name, the shape's number and the traced cells.
void PrintTo(const ShapeTrace& c, std::ostream* out) {
    *out << c.name << " (shape " << c.shape << ":";
    // The first case prints as "SquareTurned (shape 0: 0,0 0,1 1,1 1,0)".
    for (const auto& [row, col] : c.cells) *out << " " << row << "," << col;
    *out << ")";
}

class ShapeRecognised : public ::testing::TestWithParam<ShapeTrace> {};

// Each case puts its shape at the head of the target queue, traces it in one stroke and compares
// snapshots from before and after. Exactly one capture and one spent move are expected.
TEST_P(ShapeRecognised, CapturedAndCountedAsAMove) {
    const ShapeTrace& c = GetParam();
    RoundScenario round("red", Record(1, 2, 10, 30));
    ASSERT_TRUE(round.Settle());
    // Slot 0 is the shape the next trace is judged against. Without this the level's own queue
    // would decide which cases pass.
    round.refs().Get<ShapeManager>()->nextShape[0] = c.shape;
    const auto before = round.Snap();
    round.Trace(c.cells);
    ASSERT_TRUE(round.Settle());
    const auto after = round.Snap();
    EXPECT_EQ(after.captures, before.captures + 1) << c.name;
    EXPECT_EQ(after.movesLeft, before.movesLeft - 1) << c.name;
    EXPECT_EQ(after.targets.size(), 10u);
    // The queue moves up by one: the nine targets that waited behind the captured one keep their
    // order in places 0 to 8, and a new one fills place 9.
    EXPECT_EQ(std::vector<int>(after.targets.begin(), after.targets.begin() + 9),
              std::vector<int>(before.targets.begin() + 1, before.targets.end()));
}

// Shapes 0 to 6 each get two orientations. The last two cases add a fifth cell to a finished
// Square, once back on the start and once outside the block at 2,0; both must still give a single
// capture for a single move.
INSTANTIATE_TEST_SUITE_P(
    EveryShape, ShapeRecognised,
    ::testing::Values(ShapeTrace{"SquareTurned", 0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
                      ShapeTrace{"SquareMirrored", 0, {{0, 1}, {0, 0}, {1, 0}, {1, 1}}},
                      ShapeTrace{"ZTurned", 1, {{2, 0}, {1, 0}, {1, 1}, {0, 1}}},
                      ShapeTrace{"ZMirrored", 1, {{2, 1}, {1, 1}, {1, 0}, {0, 0}}},
                      ShapeTrace{"LineAcross", 2, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
                      ShapeTrace{"LineDown", 2, {{3, 2}, {2, 2}, {1, 2}, {0, 2}}},
                      ShapeTrace{"LTurned", 3, {{2, 0}, {1, 0}, {0, 0}, {0, 1}}},
                      ShapeTrace{"LMirrored", 3, {{2, 1}, {1, 1}, {0, 1}, {0, 0}}},
                      ShapeTrace{"CornerTurned", 4, {{0, 0}, {0, 1}, {1, 1}}},
                      ShapeTrace{"CornerMirrored", 4, {{0, 1}, {0, 0}, {1, 0}}},
                      ShapeTrace{"DashAcross", 5, {{0, 0}, {0, 1}}}, ShapeTrace{"DashUp", 5, {{0, 0}, {1, 0}}},
                      ShapeTrace{"ThreeLineAcross", 6, {{0, 0}, {0, 1}, {0, 2}}},
                      ShapeTrace{"ThreeLineUp", 6, {{0, 4}, {1, 4}, {2, 4}}},
                      ShapeTrace{"SquareClosedOnItsFirstCell", 0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}}},
                      ShapeTrace{"SquareWithAFourthStepOutwards", 0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {2, 0}}}),
    [](const ::testing::TestParamInfo<ShapeTrace>& p) { return std::string(p.param.name); });

TEST(Trace, WrongShapeIsRefusedWithFeedbackAndNoMove) {
    RoundScenario round("red", Record(1, 2, 10, 30));
    ASSERT_TRUE(round.Settle());
    round.refs().Get<ShapeManager>()->nextShape[0] = ShapeManager::Line;
    platform::Animator* display = round.refs().Get<UITargetShape>()->_Anim;
    // The animator's record grows from the start of the round, so it is emptied here and the count
    // below covers this trace alone.
    display->ClearRecord();
    // It has as many steps as a Line, so only the directions can be the reason for the refusal.
    round.Trace({{2, 0}, {1, 0}, {0, 0}, {0, 1}});  // an L of three steps, not a Line
    ASSERT_TRUE(round.Settle());
    EXPECT_EQ(round.Snap().captures, 0);
    // Still the ten moves given in the record: a refused trace costs nothing.
    EXPECT_EQ(round.Snap().movesLeft, 10);
    EXPECT_EQ(display->RecordCount(platform::AnimatorRecordKind::Trigger, "SwipeIncorrect"), 1);
}

TEST(Trace, ReleaseWithTooFewStepsGivesFeedbackOnlyForTwoCellsOrMore) {
    RoundScenario round("red", Record(1, 2, 10, 30));
    ASSERT_TRUE(round.Settle());
    round.refs().Get<ShapeManager>()->nextShape[0] = ShapeManager::Line;
    platform::Animator* display = round.refs().Get<UITargetShape>()->_Anim;
    display->ClearRecord();
    round.Trace({{0, 0}});  // a press on one seed
    ASSERT_TRUE(round.Settle());
    EXPECT_EQ(display->RecordCount(platform::AnimatorRecordKind::Trigger, "SwipeIncorrect"), 0);
    // Two cells make one step, and a Line needs three.
    round.Trace({{0, 0}, {0, 1}});
    ASSERT_TRUE(round.Settle());
    // The record was not cleared between the two traces, so this is the total of both.
    EXPECT_EQ(display->RecordCount(platform::AnimatorRecordKind::Trigger, "SwipeIncorrect"), 1);
    // Each traced seed shows it, the single press before included none.
    for (int col : {0, 1}) {
        X* seed = round.refs().Get<XManager>()->FindCell(0, col)->_X_;
        ASSERT_NE(seed, nullptr);
        EXPECT_EQ(seed->_animator->RecordCount(platform::AnimatorRecordKind::Trigger, "Incorrect"), 1) << col;
    }
    EXPECT_EQ(round.Snap().captures, 0);
    EXPECT_EQ(round.Snap().movesLeft, 10);
}

TEST(Trace, AcrossColoursIsRefused) {
    RoundScenario round("twocolour", Record(1, 2, 10, 6, 6));
    ASSERT_TRUE(round.Settle());
    round.refs().Get<ShapeManager>()->nextShape[0] = ShapeManager::Dash;
    // The false keeps the pointer down after the last cell, so the path can be looked at before
    // Release ends it.
    round.Trace({{0, 1}, {0, 2}}, false);  // red, then blue
    // Only the red start is in the path; the blue cell was never added.
    EXPECT_EQ(round.refs().Get<ShapeSwipe>()->combinationCell.size(), 1u);
    round.Release();
    ASSERT_TRUE(round.Settle());
    EXPECT_EQ(round.Snap().captures, 0);
}

TEST(Trace, GoingBackDropsTheLastCellAndTheNewPathIsJudged) {
    RoundScenario round("red", Record(1, 2, 10, 30));
    ASSERT_TRUE(round.Settle());
    round.refs().Get<ShapeManager>()->nextShape[0] = ShapeManager::Z;
    ShapeSwipe* swipe = round.refs().Get<ShapeSwipe>();
    round.Trace({{2, 0}, {1, 0}, {1, 1}, {1, 2}}, false);  // down, right, right: no Z
    // Four cells are three steps. The line display counts the steps, hence numberOfI is 3 here and
    // 2 after going back.
    EXPECT_EQ(swipe->combinationCell.size(), 4u);
    EXPECT_FALSE(round.refs().Get<ShapeManager>()->checkedShapeAndCorrect);
    EXPECT_EQ(round.refs().Get<XLine>()->numberOfI, 3);
    // Moving onto the cell before the last one removes the last one, here 1,2, instead of adding a
    // cell twice.
    round.Move(1, 1);  // back onto the second-to-last cell
    round.Frames(3);
    EXPECT_EQ(swipe->combinationCell.size(), 3u);
    // The directions must shrink with the cells. 2,0 to 1,0 is down, since rows count upwards, and
    // 1,0 to 1,1 is right; a leftover step would spoil the judgement of the new path.
    EXPECT_EQ(swipe->currentCombination, (std::vector<int>{ShapeManager::down, ShapeManager::right}));
    EXPECT_EQ(round.refs().Get<XLine>()->numberOfI, 2);
    round.Move(0, 1);  // down again: down, right, down is a Z
    round.Frames(3);
    // The verdict is formed while the pointer is still down, and it can turn from wrong to right
    // as the path changes.
    EXPECT_TRUE(round.refs().Get<ShapeManager>()->checkedShapeAndCorrect);
    round.Release();
    ASSERT_TRUE(round.Settle());
    EXPECT_EQ(round.Snap().captures, 1);
}

TEST(Trace, NeverMoreThanFiveCells) {
    RoundScenario round("red", Record(1, 2, 10, 30));
    ASSERT_TRUE(round.Settle());
    round.refs().Get<ShapeManager>()->nextShape[0] = ShapeManager::Line;
    // Six cells are offered, each next to the one before. The sixth, 1,4, must be ignored.
    round.Trace({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 4}}, false);
    EXPECT_EQ(round.refs().Get<ShapeSwipe>()->combinationCell.size(), 5u);
    round.Release();
    ASSERT_TRUE(round.Settle());
    EXPECT_EQ(round.Snap().captures, 0);  // four steps are no Line
}

TEST(Trace, HoldingAPressAndSlidingStartsNoSecondAction) {
    RoundScenario round("red", Record(1, 2, 10, 30));
    ASSERT_TRUE(round.Settle());
    const auto hand = round.Snap().hand;
    round.refs().Get<ShapeManager>()->nextShape[0] = ShapeManager::Dash;
    round.Press(0, 4);
    // The press gets a few frames to be taken up before the pointer moves on.
    round.Frames(3);
    round.Move(4, 4);  // onto an empty cell: no throw while the press is held
    round.Frames(3);
    round.Release();
    ASSERT_TRUE(round.Settle());
    EXPECT_EQ(round.Snap().hand, hand);
    // Cell 24 is row 4, column 4 on this board of five columns (4 * 5 + 4), the cell the pointer
    // slid onto.
    EXPECT_EQ(round.Snap().cells[24].second, -1);
}

TEST(Trace, ACaptureAsksForRisingPopsASplatAndAVibration) {
    RoundScenario round("red", Record(1, 2, 10, 30));
    ASSERT_TRUE(round.Settle());
    round.refs().Get<ShapeManager>()->nextShape[0] = ShapeManager::Line;
    // Setting up the round may ask for sounds too. Only requests from this position on are
    // examined, and a position stays valid while the list grows.
    const std::size_t before = round.sounds().size();
    round.Trace({{0, 0}, {0, 1}, {0, 2}, {0, 3}});
    ASSERT_TRUE(round.Settle());
    ASSERT_EQ(round.Snap().captures, 1);

    std::vector<int> pops;
    int splats = 0;
    for (auto it = round.sounds().begin() + static_cast<std::ptrdiff_t>(before); it != round.sounds().end(); ++it) {
        if (it->op == audio::SoundOp::Pop) pops.push_back(it->id);
        if (it->op == audio::SoundOp::Splat) ++splats;
    }
    // The ids are compared in order, so a right set of pops in the wrong sequence fails too.
    EXPECT_EQ(pops, (std::vector<int>{0, 1, 2, 3}));  // one pop per traced cell, rising
    EXPECT_EQ(splats, 1);
    using audio::VibrationType;
    // Unlike the sounds, this list is not cut at the start of the trace: from the beginning of the
    // round there may be just these two requests, in this order.
    EXPECT_EQ(round.vibrations(), (std::vector<audio::VibrationRequest>{{VibrationType::SwipeCorrect, 1},
                                                                        {VibrationType::NormalSwipe, 4}}));
}

}  // namespace

// The cells of a refused trace shrink to nothing and grow back: the runner's settle waits until
// they can be pressed, so a trace that starts on one of them right after is not lost.
TEST(Trace, AfterARefusedTraceItsCellsStartTheNextTraceAtOnce) {
    RoundScenario round("red", Record(1, 2, 10, 30));
    ASSERT_EQ(round.Play("settle"), "");
    round.refs().Get<ShapeManager>()->nextShape[0] = ShapeManager::Line;
    // Cell 0,0 is the third cell of this path and the first of the next one, so the next trace
    // starts on a cell that has just been refused.
    ASSERT_EQ(round.Play("trace 2,0 1,0 0,0 0,1\nsettle"), "");  // an L, refused
    ASSERT_EQ(round.Snap().captures, 0);
    ASSERT_EQ(round.Play("trace 0,0 0,1 0,2 0,3\nsettle"), "");  // a Line from its third cell
    EXPECT_EQ(round.Snap().captures, 1);
    // Ten moves less one: only the accepted Line was charged.
    EXPECT_EQ(round.Snap().movesLeft, 9);
}
