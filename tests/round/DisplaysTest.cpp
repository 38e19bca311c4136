// The round's displays: the moves counter's colours and overlapping updates, the target-shape
// changes one after another, the next-colour trigger names, and scores that land together.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "round/NextColourUI.h"
#include "round/Score.h"
#include "round/UISwipeCounter.h"
#include "round/UITargetShape.h"
#include "support/AnimatedParts.h"

namespace {

using Displays = test_support::AnimatedParts;

// Runs the round's display components frame by frame and checks them between steps. A test builds
// its objects in the engine's world, starts one or more changes, lets Run pass the time, then
// reads fields, trigger records or the log; only the next-colour test needs no time to pass. The
// waits are chosen to fall between the steps of a change, so a new duration in a component calls
// for new waits here.
TEST_F(Displays, MovesCounterColoursLowCountsButNotRewards) {
    platform::GameObject* object = engine.world().Create("SwipeCounter");
    Animated(object, "anim/SwipeCounter");
    auto* counter = object->AddComponent<UISwipeCounter>();
    // The moves left are the index: 2 takes the last entry, yellow, and from 3 upwards there is no
    // entry, so the text is white.
    counter->swipesRemainingColour = {{1, 0, 0, 1}, {1, 0.5f, 0, 1}, {1, 1, 0, 1}};
    const platform::Color white{1, 1, 1, 1};
    counter->SetCounter(4);
    EXPECT_EQ(counter->textColour, white);
    counter->UpdateValue(-1, false, 0, false);  // 3: not below the table's length
    Run(0.05f);
    EXPECT_EQ(counter->swipeCount, 3);
    EXPECT_EQ(counter->textColour, white);
    counter->UpdateValue(-1, false, 0, false);  // 2: that entry's colour
    Run(0.05f);
    EXPECT_EQ(counter->textColour, counter->swipesRemainingColour[2]);
    counter->UpdateValue(-1, false, 0, true);  // a reward keeps it white
    Run(0.05f);
    EXPECT_EQ(counter->swipeCount, 1);
    // Without the reward flag a count of 1 would have taken the orange entry.
    EXPECT_EQ(counter->textColour, white);
}

TEST_F(Displays, CountUpsOverlapAndTheCounterWaitsForAll) {
    platform::GameObject* object = engine.world().Create("SwipeCounter");
    auto* counter = object->AddComponent<UISwipeCounter>();
    counter->SetCounter(5);
    counter->UpdateValue(2, false, 0.1f, false);
    counter->UpdateValue(3, false, 0.2f, false);
    // Both updates are counted as soon as they are asked for, before any frame runs, so nothing
    // can slip in ahead of a count-up that has yet to begin.
    EXPECT_EQ(counter->waitingForSwipeCounter, 2);
    Run(0.3f);
    EXPECT_GT(counter->waitingForSwipeCounter, 0);  // still counting up, one every 0.13 s
    // Three steps of 0.13 s make 0.39 s, or 0.59 s with the 0.2 added, so 0.8 s in all is enough.
    // The final 10 is 5 + 2 + 3: neither update lost the other's steps.
    Run(0.5f);
    EXPECT_EQ(counter->waitingForSwipeCounter, 0);
    EXPECT_EQ(counter->swipeCount, 10);
}

TEST_F(Displays, NextColourFiresTheStateTriggerOfItsColour) {
    platform::GameObject* object = engine.world().Create("NextColour");
    auto* next = object->AddComponent<NextColourUI>();
    next->_Anim = Animated(object, "anim/NextColour");
    next->SetState(0);
    next->SetState(2);
    // A count of exactly 1 also shows that the second SetState did not fire the first trigger
    // again.
    EXPECT_EQ(next->_Anim->RecordCount(platform::AnimatorRecordKind::Trigger, "State0"), 1);
    EXPECT_EQ(next->_Anim->RecordCount(platform::AnimatorRecordKind::Trigger, "State2"), 1);
}

TEST_F(Displays, TwoShapeChangesInQuickSuccessionShowOneAfterTheOther) {
    platform::World& world = engine.world();
    platform::GameObject* object = world.Create("TargetShape");
    auto* target = object->AddComponent<UITargetShape>();
    target->_Anim = Animated(object, "anim/TargetShape");
    for (int s = 0; s < 7; ++s)
        target->_ShapeGoalAnimators[static_cast<std::size_t>(s)] =
            Animated(world.Create("Icon", object), "anim/ShapeGoal");
    target->InitiateShapes(2);
    // Both changes are asked for in the same frame, so the second arrives while the first is still
    // under way.
    target->StartShowNextShape(4);
    target->StartShowNextShape(5);
    auto newShape = [&](int s) {
        return target->_ShapeGoalAnimators[static_cast<std::size_t>(s)]->RecordCount(
            platform::AnimatorRecordKind::Trigger, "newShape");
    };
    Run(0.65f);
    EXPECT_EQ(newShape(4), 1);
    EXPECT_EQ(newShape(5), 0);  // waits for the first change
    // After 1.35 s in all the second change has fired as well, and the lowered flag shows that
    // none is left running.
    Run(0.7f);
    EXPECT_EQ(newShape(5), 1);
    EXPECT_EQ(target->currentShape, 5);
    EXPECT_FALSE(target->changingShape);
}

TEST_F(Displays, ScoresLandingTogetherKeepTheCheckWaitingAndFlowersMayRunOut) {
    platform::LogCapture log;
    auto* score = engine.world().Create("Score")->AddComponent<Score>();
    score->MStart();
    score->StartRoutine(score->ShowScore({0, 0, 0}, 0.2f, true, 0));
    score->StartRoutine(score->ShowScore({1, 0, 0}, 0.2f, true, 1));
    // The flag is down before a frame has run, so the round cannot check the score between the
    // start of the flights and their landing.
    EXPECT_FALSE(Score::ReadyToCheckScore);
    Run(0.1f);
    EXPECT_FALSE(Score::ReadyToCheckScore);
    Run(0.2f);
    // At 0.3 s both flights of 0.2 s are over. A score that finds no flower must still release the
    // flag, or the round would wait for ever.
    EXPECT_TRUE(Score::ReadyToCheckScore);
    // This girl has no horn places: each seed's flower is skipped, and said so.
    EXPECT_EQ(log.Count("Ran Out Of Flowers"), 2);
}

}  // namespace
