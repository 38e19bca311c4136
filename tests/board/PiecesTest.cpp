// Seeds and cell views: the spirit that flies to the statue, the seed's return to the pool,
// the outline modes and the tap feedback.
#include <gtest/gtest.h>

#include "BoardTestWorld.h"
#include "board/BoardParticles.h"
#include "board/XParticles.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/render/CanvasGroup.h"
#include "round/GoalCounter.h"
#include "round/SpiritCollider.h"

using boardtest::BoardTestWorld;

// A popped seed sends out a spirit, and the goal counter must drop by one whether the spirit
// touches the statue or its life ends on the way. The far statue at (400, 400) forces the second
// ending, which takes longer and so gets 3.5 seconds instead of 2.
TEST(Spirit, ReachesTheStatueOrDiesFirstAndEitherWayTheCounterWobbles) {
    struct Case {
        const char* name;
        platform::Vec3 statue;
        float within;  // seconds by which the counter has moved
    };
    const Case cases[] = {{"near", {1.5f, 2.0f, 0}, 2.0f}, {"out of reach", {400, 400, 0}, 3.5f}};
    for (const Case& c : cases) {
        BoardTestWorld w;
        w.Play({". .", "r b"});
        platform::GameObject* statue = w.world().Create("Statue");
        statue->transform().SetPosition(c.statue);
        auto* counter = statue->AddComponent<GoalCounter>();
        counter->temptGoal = 5;
        auto* spirit = statue->AddComponent<SpiritCollider>();
        spirit->_Goal = counter;
        // The statue colliders are indexed by seed colour. The seed popped below is red, colour 0,
        // so slot 0 has to be filled before ShapeFound starts.
        w.board.gravity->seedStatueColliders[0] = spirit;
        X* seed = w.Cell(0, 0)->_X_;
        w.xman().StartRoutine(w.xman().ShapeFound({w.Cell(0, 0)}, true, false));
        // Long enough for the seed to pop but not for its spirit to arrive, so the counter must
        // still read 5.
        w.RunSeconds(0.3f);
        EXPECT_EQ(counter->temptGoal, 5) << c.name;
        EXPECT_TRUE(seed->swipePopped) << c.name;
        w.RunSeconds(c.within);
        EXPECT_EQ(counter->temptGoal, 4) << c.name;
        EXPECT_TRUE(seed->_xParticles->reached) << c.name;
        EXPECT_EQ(seed->_xParticles->system->ParticleCount(), 0) << c.name;
        // The near case has now run for 5.3 seconds, beyond the 3.8 by which an unlucky spirit is
        // counted. A second count at the end of the spirit's life would show up as 3.
        w.RunSeconds(3);
        EXPECT_EQ(counter->temptGoal, 4) << c.name;  // once only
    }
}

TEST(Seed, GoesBackToThePoolInvisibleAtTheOriginAndCanBeDealtAgain) {
    BoardTestWorld w;
    w.Play({". .", "r b"});
    X* seed = w.Cell(0, 0)->_X_;
    // Set by hand so that the later check proves the flag is reset and was not simply false all
    // along.
    seed->hasShot = true;
    seed->StartRoutine(seed->RemoveTheX(false, 0, true, false, nullptr, {}, ""));
    EXPECT_TRUE(seed->beingRemoved);
    w.RunSeconds(1);
    EXPECT_FALSE(seed->isactive);
    EXPECT_FALSE(seed->hasShot);
    EXPECT_FALSE(seed->beingRemoved);
    EXPECT_EQ(seed->Cell, nullptr);
    EXPECT_EQ(seed->cg->alpha, 0.0f);
    EXPECT_EQ(seed->seedCanvas->alpha, 1.0f);
    EXPECT_EQ(seed->transform().position(), (platform::Vec3{0, 0, 0}));
    // The pool hands out the first free seed: this one is free again.
    bool dealtAgain = false;
    // A 2x2 board has a pool of 4 + 10 = 14 seeds, so 20 requests are more than enough to come
    // round to this one.
    for (int i = 0; i < 20 && !dealtAgain; ++i) dealtAgain = w.xman().FindNextAvailableX() == seed;
    EXPECT_TRUE(dealtAgain);
}

TEST(Seed, ShowsOnlyTheCritterOfItsColourAndGrumblesAtOthers) {
    BoardTestWorld w;
    w.Play({". .", "r b"});
    X* seed = w.Cell(0, 1)->_X_;
    for (int colour = 0; colour < 4; ++colour) {
        seed->SetCritterLayer(colour);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(seed->critters[static_cast<std::size_t>(i)]->activeSelf(), i == colour);
        EXPECT_EQ(seed->_animator->GetInteger("color"), colour);
    }
    // Created after the loop, so the count covers only the call with colour 7. That colour has no
    // critter: it logs once and leaves all four hidden.
    platform::LogCapture log;
    seed->SetCritterLayer(7);
    EXPECT_EQ(log.Count("Grrr"), 1);
    for (platform::GameObject* critter : seed->critters) EXPECT_FALSE(critter->activeSelf());
}

TEST(CellView, AnOutOfPlayCellIgnoresHighlightsUntilItIsBroughtBack) {
    BoardTestWorld w;
    w.Play({". .", ". ."});
    XBackground* view = w.Cell(0, 0)->backgroundScript;
    view->NoInteractionMode();
    // The request must be dropped, not stored: the mode stays no_interaction and the outline stays
    // inactive.
    view->SetNormalCell(XBackground::CellNormalMode::highlight);
    EXPECT_EQ(view->currentMode, XBackground::CellNormalMode::no_interaction);
    EXPECT_FALSE(view->cellOutline->activeSelf());
    view->InteractionMode();
    view->AddToNextCell();
    w.RunSeconds(0.5f);
    EXPECT_EQ(view->currentMode, XBackground::CellNormalMode::highlight);
    EXPECT_FLOAT_EQ(view->OutlineAlpha(), 1.0f);
    view->RemoveFromNextCell();
    w.RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(view->OutlineAlpha(), 0.0f);
}

// The single row has one cell of each kind, and the column number is the key of the table. Columns
// 0 to 4 are free, bubble and the three glass strengths, which react. Block, empty, rotation and
// both slides do not, nor does column 10, a normal cell that is taken.
TEST(CellView, TapFeedbackOnlyOnEmptyCellsASeedCouldTakeOrBreakInto) {
    BoardTestWorld w;
    w.Play({". o 1r 2b 3p B E R < > r"});
    const std::pair<int, bool> cases[] = {{0, true},  {1, true},  {2, true},  {3, true},  {4, false}, {5, false},
                                          {6, false}, {7, false}, {8, false}, {9, false}, {10, false}};
    for (const auto& [col, clicked] : cases) {
        GridCell* cell = w.Cell(0, col);
        // Glass cells hold seeds; the feedback asks about the cell alone.
        cell->inUse = col == 10;
        // Triggers recorded during set-up would otherwise be counted as feedback.
        cell->backgroundScript->animator->ClearRecord();
        w.xman().NonUsedCellFeedback(cell);
        EXPECT_EQ(cell->backgroundScript->animator->RecordCount(platform::AnimatorRecordKind::Trigger, "Clicked") > 0,
                  clicked)
            << col;
    }
}
