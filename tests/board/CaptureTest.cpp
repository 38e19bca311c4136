// Captures: glass of each strength, bubbles, the timing of pops and removals, and the reward
// phase that spends the moves left.
#include <gtest/gtest.h>

#include <map>

#include "BoardTestWorld.h"
#include "board/BubbleLogic.h"
#include "platform/anim/Animator.h"

using boardtest::BoardTestWorld;
using platform::AnimatorRecordKind;

namespace {

// Only starts the routine; a test must step or settle the world to see the later stages. It goes
// straight to ShapeFound, so no swipe input is involved.
void Capture(BoardTestWorld& w, std::vector<GridCell*> cells, bool fromReward = false) {
    w.xman().StartRoutine(w.xman().ShapeFound(std::move(cells), true, fromReward));
}

// Counts what was recorded since the last ClearRecord; a null animator counts as not triggered.
bool Triggered(platform::Animator* animator, const char* trigger) {
    return animator && animator->RecordCount(AnimatorRecordKind::Trigger, trigger) > 0;
}

}  // namespace

TEST(Capture, GlassWeakensStepByStepAndTheThirdTraceTakesTheSeed) {
    BoardTestWorld w;
    w.Play({". .", "3p r"});
    // Kept now because the cell lets go of this seed at the third trace, and its return to the
    // pool is checked afterwards.
    X* trapped = w.Cell(0, 0)->_X_;
    const std::vector<std::string> after[] = {{". .", "2p r"}, {". .", "1p r"}, {". .", ". r"}};
    for (const auto& expected : after) {
        Capture(w, {w.Cell(0, 0)});
        w.Settle();
        EXPECT_EQ(w.Picture(), expected);
    }
    // Three traces count as one broken glass: weakening from 3 to 2 and from 2 to 1 adds nothing.
    // The colour index 2 is that of the "p" seed.
    EXPECT_EQ(w.checks->NumberOfGlassBrocken, 1);
    EXPECT_EQ(w.checks->numberOfGlassBrockenByCol[2], 1);
    // The board is idle before the seed is back in the pool, so more time has to pass.
    w.RunSeconds(3);
    EXPECT_FALSE(trapped->isactive);  // back in the pool
    EXPECT_FALSE(trapped->inIce);
    EXPECT_EQ(w.xman().numberOfSwipes, 3);
    EXPECT_EQ(XManager::lastColour, 2);
}

TEST(Capture, GlassPopsAndRemovalsFollowTheirDelays) {
    BoardTestWorld w;
    // The glass is in the upper row, (1, 0) and (1, 1); the free seeds lie below it in row 0.
    w.Play({"2b 2t", "r t"});
    // Glass pops on the animator of the cell's background, a free seed on its own animator.
    std::map<std::string, platform::Animator*> watch{
        {"glass left", w.Cell(1, 0)->backgroundScript->animator},
        {"glass right", w.Cell(1, 1)->backgroundScript->animator},
        {"seed left", w.Cell(0, 0)->_X_->_animator},
        {"seed right", w.Cell(0, 1)->_X_->_animator},
    };
    // Drops triggers left by the set-up, which would otherwise count as part of this capture.
    for (auto& [name, animator] : watch) animator->ClearRecord();
    const double start = w.Now();
    Capture(w, {w.Cell(0, 0), w.Cell(1, 0), w.Cell(0, 1), w.Cell(1, 1)});
    std::map<std::string, double> seen;
    for (int frame = 0; frame < 60; ++frame) {
        w.Step();
        for (auto& [name, animator] : watch) {
            const char* trigger = name.rfind("glass", 0) == 0 ? "icepop" : "Pop";
            // Keeps the first sighting only, as the record still holds the trigger in later
            // frames.
            if (!seen.count(name) && Triggered(animator, trigger)) seen[name] = w.Now() - start;
        }
    }
    const double frame = 1.0 / 60;
    // Column 0: its glass after 0.01 s, its seed at once. Column 1: its glass after the 0.09 s
    // that column 0's removal left, its seed at once again.
    const std::map<std::string, double> expected{
        {"glass left", 0.01}, {"seed left", 0.0}, {"glass right", 0.09}, {"seed right", 0.0}};
    for (const auto& [name, delay] : expected) {
        ASSERT_TRUE(seen.count(name)) << name;
        // Triggers are seen only at frame ends, so each may show up to one frame late. A delay of
        // 0.09 s falls between frames 5 (0.083 s) and 6 (0.1 s) and is seen at 0.1 s, inside the
        // limit of about 0.107 s.
        EXPECT_GE(seen[name] + 1e-6, delay) << name;
        EXPECT_LE(seen[name], delay + frame + 1e-6) << name;
    }
    w.Settle();
    // Both glasses drop from 2 to 1 and keep their seeds, which therefore do not fall into the
    // emptied row.
    EXPECT_EQ(w.Picture(), (std::vector<std::string>{"1b 1t", ". ."}));
    EXPECT_EQ(w.checks->NumberOfGlassBrocken, 0);
}

TEST(Capture, ABubbledSeedStaysAndGivesTwoMovesBack) {
    BoardTestWorld w;
    w.Play({"r .", "or b"});
    X* seed = w.Cell(0, 0)->_X_;
    // The starting seed took the bubble over from its cell.
    EXPECT_TRUE(seed->hasBubble);
    EXPECT_FALSE(w.Cell(0, 0)->backgroundScript->hasBubble);
    EXPECT_EQ(w.Cell(0, 0)->gridState, XManager::Normal);
    w.counter->swipeCount = 5;
    Capture(w, {w.Cell(0, 0), w.Cell(1, 0)});
    w.Settle();
    w.RunSeconds(2);
    // Of the two traced seeds only the upper one leaves; the one in the bubble pays with its
    // bubble and stays the same object.
    EXPECT_EQ(w.Picture(), (std::vector<std::string>{". .", "r b"}));
    EXPECT_EQ(w.Cell(0, 0)->_X_, seed);
    EXPECT_FALSE(seed->hasBubble);
    EXPECT_EQ(w.counter->swipeCount, 7);
    EXPECT_EQ(w.checks->NumberOfBubblesPopped, 1);
    w.RunSeconds(4);
    EXPECT_FALSE(seed->_bubbleLogic->gameObject()->activeSelf());  // popped and back home
}

TEST(Capture, BubblesGiveNoMovesDuringTheReward) {
    BoardTestWorld w;
    w.Play({"or b ."});
    w.counter->swipeCount = 5;
    // The last argument marks the capture as part of the reward: the pop is still counted, but the
    // counter stays at 5.
    Capture(w, {w.Cell(0, 0)}, true);
    w.Settle();
    w.RunSeconds(2);
    EXPECT_EQ(w.counter->swipeCount, 5);
    EXPECT_EQ(w.checks->NumberOfBubblesPopped, 1);
}

TEST(Capture, ASeedCapturedBeforeItReachesItsBubbleCellTakesTheBubbleAway) {
    BoardTestWorld w;
    w.Play({". .", "o b"});
    X* seed = w.xman().FindNextAvailableX();
    ASSERT_NE(seed, nullptr);
    seed->Show(true);
    // Puts the seed far from its cell. No frame is stepped before the capture, so it is booked but
    // has not arrived.
    seed->transform().SetPosition({-5, 5, 0});
    seed->Cell = w.Cell(0, 0);
    w.Cell(0, 0)->AddX(seed, seed->colourX, true);
    EXPECT_TRUE(seed->hasBubble);  // from the moment it is booked
    // The checks below run without a single step, so ShapeFound must take the bubble away before
    // its first wait.
    Capture(w, {w.Cell(0, 0)});
    XBackground* view = w.Cell(0, 0)->backgroundScript;
    EXPECT_FALSE(view->hasBubble);
    EXPECT_FALSE(view->IsStateShown(XManager::Bubble));
    EXPECT_EQ(w.Cell(0, 0)->gridState, XManager::Normal);
    EXPECT_FALSE(seed->hasBubble);
}

// A seed booked into a bubble cell takes the bubble at once; when a close-up moves it on before
// it arrives, the cell has nothing left to give the next seed booked into it.
TEST(Capture, ABubbleCellGivesItsBubbleOnce) {
    BoardTestWorld w;
    w.Play({"o", "t"});
    // Books a pooled seed by hand, in the same order as the test above: show, place, set its cell,
    // then AddX, which hands over the bubble.
    const auto book = [&](GridCell* cell) {
        X* seed = w.xman().FindNextAvailableX();
        seed->Show(true);
        seed->transform().SetPosition({-5, 5, 0});
        seed->Cell = cell;
        cell->AddX(seed, seed->colourX, true);
        return seed;
    };
    X* first = book(w.Cell(1, 0));
    ASSERT_TRUE(first->hasBubble);
    Capture(w, {w.Cell(0, 0)});  // the close-up moves the booked seed down a row
    w.Settle();
    // Fatal on purpose: the second booking proves nothing unless the first seed has really left
    // the upper cell.
    ASSERT_EQ(w.Cell(0, 0)->_X_, first);
    EXPECT_FALSE(w.Cell(1, 0)->backgroundScript->hasBubble);
    EXPECT_EQ(w.Cell(1, 0)->gridState, XManager::Normal);
    X* second = book(w.Cell(1, 0));
    EXPECT_FALSE(second->hasBubble);
    EXPECT_TRUE(first->hasBubble);
}

TEST(Capture, ATracedCellWithoutASeedIsLeftOut) {
    BoardTestWorld w;
    w.Play({". b", "r b"});
    // The empty cell comes first in the trace, so it is also the one whose colourX is compared
    // with lastColour below.
    Capture(w, {w.Cell(1, 0), w.Cell(0, 0)});
    w.Settle();
    EXPECT_EQ(w.Picture(), (std::vector<std::string>{". b", ". b"}));
    EXPECT_EQ(XManager::lastColour, w.Cell(1, 0)->colourX);
}

TEST(Reward, PopCountIsSeventyPercentOfThePlayableCellsFromOneToFifteen) {
    // Halves round to the even number: 5 cells give 3.5 and so 4, while 15 give 10.5 and so 10.
    // The limits show at 0, raised to 1, and at 25, where 17.5 is cut to 15.
    const std::pair<int, int> cases[] = {{30, 15}, {5, 4}, {0, 1}, {1, 1}, {10, 7}, {15, 10}, {25, 15}};
    for (const auto& [cells, count] : cases) EXPECT_EQ(XManager::RewardPopCount(cells), count) << cells;
}

TEST(Reward, ASpawnAimsAtOneCellMoreThanTheMovesItCanUse) {
    BoardTestWorld w;
    // Nine starting seeds and a hand of five: four seeds count as active.
    w.Play({". . . . .", ". . . . .", "r b r b .", "b r b r r"});
    EXPECT_EQ(w.xman().NumberOfActiveXs(), 4);
    const auto picks = w.xman().SpawnPicks(15, 10);  // n = 10 - 4 = 6
    // Six usable moves plus one make seven cells, taken from the bottom left along each row: five
    // in row 0, then (1, 0) and (1, 1).
    ASSERT_EQ(picks.size(), 7u);
    EXPECT_EQ(picks.front(), w.Cell(0, 0));
    EXPECT_EQ(picks.back(), w.Cell(1, 1));
    // The first argument caps the number before the extra cell is added: 3 + 1 = 4. With nothing
    // usable, 4 - 4 = 0, no extra cell is added either.
    EXPECT_EQ(w.xman().SpawnPicks(3, 10).size(), 4u);
    EXPECT_TRUE(w.xman().SpawnPicks(15, 4).empty());
}

TEST(Reward, SpendsEveryMoveLeftOnCapturedSeeds) {
    BoardTestWorld w;
    w.Play({"r r r", "b b b", "r r r"});
    w.counter->swipeCount = 4;
    w.xman().StartRoutine(w.xman().DoRoundReward(4));
    // The flag is already up before the first step, so the loop below cannot end too early; it
    // gives up after 3600 frames.
    EXPECT_TRUE(w.xman().roundRewarding);
    for (int i = 0; i < 60 * 60 && w.xman().roundRewarding; ++i) w.Step();
    EXPECT_FALSE(w.xman().roundRewarding);
    EXPECT_EQ(w.counter->swipeCount, 0);
    int seeds = 0;
    for (GridCell* cell : w.xman().gridCell) seeds += cell->inUse ? 1 : 0;
    // Nine seeds less one for each of the four moves.
    EXPECT_EQ(seeds, 5);
    EXPECT_GE(w.xman().numberOfSwipes, 1);
}
