// The colour of every seed dealt after the preset ones: the level's colours, or, when one goal
// colour is left, that colour with a chance that shrinks with the difficulty.
#include <gtest/gtest.h>

#include "BoardTestWorld.h"
#include "round/Goal.h"
#include "round/GoalCounter.h"
#include "round/RoundManager.h"

using boardtest::BoardTestWorld;

namespace {

// Deals `draws` colours and counts the last goal's colour among them.
int CountGoalColour(LevelStat::difficulty difficulty, int draws, bool oneGoalLeft) {
    BoardTestWorld w(21);
    platform::GameObject* round = w.world().Create("Goals");
    auto* rm = round->AddComponent<RoundManager>();
    rm->availableColours = {0, 1};  // the goal's colour 3 is never dealt otherwise
    auto* goal = round->AddComponent<Goal>();
    auto* counter = round->AddComponent<GoalCounter>();
    counter->isAciveInGame = oneGoalLeft;
    counter->colorComplete = false;
    goal->_Goals[3] = counter;
    w.checks->_Goal = goal;
    w.xman()._RM = rm;
    w.level->_difficulty = difficulty;
    w.xman().colourRandomChanceOnLastObjective = 50;
    int goalColour = 0;
    for (int i = 0; i < draws; ++i) goalColour += w.xman().RandomColour() == 3 ? 1 : 0;
    return goalColour;
}

}  // namespace

TEST(RandomColour, TheLastGoalColourComesWithAChanceScaledByDifficulty) {
    const int draws = 4000;
    const std::pair<LevelStat::difficulty, double> cases[] = {{LevelStat::difficulty::easy, 0.50},
                                                              {LevelStat::difficulty::medium, 0.25},
                                                              {LevelStat::difficulty::hard, 0.15}};
    for (const auto& [difficulty, chance] : cases) {
        const double share = static_cast<double>(CountGoalColour(difficulty, draws, true)) / draws;
        EXPECT_NEAR(share, chance, 0.03) << static_cast<int>(difficulty);
    }
    EXPECT_EQ(CountGoalColour(LevelStat::difficulty::easy, 500, false), 0);
}

TEST(RandomColour, PresetColoursGoFirst) {
    BoardTestWorld w;
    w.xman().setColors = {3, 3, 2};
    EXPECT_EQ(w.xman().RandomColour(), 3);
    EXPECT_EQ(w.xman().RandomColour(), 3);
    EXPECT_EQ(w.xman().RandomColour(), 2);
    EXPECT_TRUE(w.xman().setColors.empty());
}
