// The first two levels route presses through the tutorial's steps; finishing the first wins it
// by itself, finishing the second lets play go on. A restart from the menu plays the level anew.
#include <gtest/gtest.h>

#include "RoundScenario.h"
#include "round/Game.h"
#include "round/Goal.h"
#include "round/GoalCounter.h"
#include "round/RoundManager.h"
#include "round/ShapeManager.h"
#include "round/ShapeSwipe.h"
#include "round/TutorialHighlight.h"

namespace {

const char* kDashOnly = R"(["Square","Z","Line","L","Corner","3Line"])";

void GiveOneSwipeStep(RoundScenario& round) {
    TutorialHighlight::Step step;
    step.input = TutorialHighlight::Swipe;
    step.swipeCells = {{0, 0}, {0, 1}};
    round.refs().Get<TutorialHighlight>()->SetSteps({step});
}

void PlayOut(RoundScenario& round) {
    for (int i = 0; i < 60 * 30 && !round.completed; ++i) round.Frames(1);
}

TEST(Tutorial, FirstLevelIsWonWhenItsTutorialIsCompleted) {
    RoundScenario round("red", Record(0, 0, 20, 10, 0, 0, 0, 0, kDashOnly));
    ASSERT_TRUE(round.Settle());
    ASSERT_TRUE(round.refs().Get<Game>()->PlayTutorialMode);
    EXPECT_EQ(round.refs().Get<Game>()->gameplayMode, Game::TUTORIAL);
    GiveOneSwipeStep(round);
    round.Trace({{0, 3}, {0, 4}});  // not where the tutorial points
    ASSERT_TRUE(round.Settle());
    EXPECT_EQ(round.Snap().captures, 0);
    round.Trace({{0, 0}, {0, 1}});
    PlayOut(round);
    EXPECT_FALSE(round.refs().Get<Game>()->PlayTutorialMode);
    EXPECT_EQ(round.Snap().result, "won");
    EXPECT_TRUE(round.completedWon);
    const auto events = round.AnalyticsEvents();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[1]["event"], "TutorialComplete");
    std::vector<std::string> keys;
    for (auto it = events[1]["values"].begin(); it != events[1]["values"].end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"level", "world", "timeTaken", "level_iD"}));
    EXPECT_EQ(events[1]["values"]["level_iD"], 1);
    EXPECT_EQ(events[2]["event"], "LevelWin");
    EXPECT_EQ(events[3]["event"], "FlowersCollected");
}

TEST(Tutorial, SecondLevelShowsTheGoalTextsAndPlaysOn) {
    RoundScenario round("red", Record(0, 1, 20, 10, 0, 0, 0, 0, kDashOnly));
    ASSERT_TRUE(round.Settle());
    GoalCounter* red = round.refs().Get<Goal>()->_Goals[0];
    EXPECT_FALSE(red->goalTextShown);  // hidden while the tutorial plays
    GiveOneSwipeStep(round);
    round.Trace({{0, 0}, {0, 1}});
    ASSERT_TRUE(round.Settle());
    EXPECT_FALSE(round.refs().Get<Game>()->PlayTutorialMode);
    EXPECT_EQ(round.refs().Get<Game>()->gameplayMode, Game::NORMAL);
    EXPECT_TRUE(red->goalTextShown);
    EXPECT_EQ(round.Snap().result, "playing");
    EXPECT_EQ(round.Snap().captures, 1);
}

TEST(Restart, FromTheMenuThePlayBeginsAgain) {
    RoundScenario round("red", Record(1, 2, 10, 30, 0, 0, 0, 1, kDashOnly));
    ASSERT_TRUE(round.Settle());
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
    EXPECT_FALSE(round.completed);
    const auto events = round.AnalyticsEvents();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[1]["event"], "RestartLevel");
    EXPECT_EQ(events[1]["values"].dump(), R"({"level":2,"world":1,"level_iD":11})");
}

}  // namespace

namespace {

TEST(Tutorial, ATapStepThrowsOnlyIntoItsColumnAndMovesOn) {
    RoundScenario round("empty", Record(0, 1, 20, 10, 10, 0, 0, 0));
    ASSERT_TRUE(round.Settle());
    TutorialHighlight::Step tap;
    tap.input = TutorialHighlight::Tap;
    tap.tapColumn = 2;
    TutorialHighlight::Step after;
    after.input = TutorialHighlight::User;
    round.refs().Get<TutorialHighlight>()->SetSteps({tap, after});
    round.Tap(4, 1);
    ASSERT_TRUE(round.Settle());
    EXPECT_EQ(round.Snap().cells[1].second, -1);
    EXPECT_EQ(round.refs().Get<TutorialHighlight>()->currentStep, 0);
    round.Tap(4, 2);
    ASSERT_TRUE(round.Settle());
    EXPECT_NE(round.Snap().cells[2].second, -1);
    EXPECT_EQ(round.refs().Get<TutorialHighlight>()->currentStep, 1);
    EXPECT_EQ(round.refs().Get<TutorialHighlight>()->GetCurrentTutInput(), TutorialHighlight::User);
}

}  // namespace
