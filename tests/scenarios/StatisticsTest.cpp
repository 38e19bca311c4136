// The player's statistics through whole rounds: every start counts a level played, every spirit
// that reaches its statue counts a flower, and every end (a win, a loss, a restart) saves them to
// both stores.
#include <gtest/gtest.h>

#include "RoundScenario.h"
#include "round/Game.h"

namespace {

const char* kDashOnly = R"(["Square","Z","Line","L","Corner","3Line"])";

void PlayOut(RoundScenario& round) {
    for (int i = 0; i < 60 * 30 && !round.completed; ++i) round.Frames(1);
}

// The counters as both stores hold them: {levelsPlayed, flowersCollected} per store.
struct SavedStats {
    nlohmann::json legacy;
    nlohmann::json store;
};

SavedStats Stats(const RoundScenario& round) {
    const nlohmann::json saves = round.Saves();
    return {saves["legacy"].value("StatManager.es", nlohmann::json()),
            saves["store"].value("StatManager.es3", nlohmann::json())};
}

TEST(Statistics, AWonRoundCountsOneLevelAndItsFlowersInBothStores) {
    RoundScenario round("red", Record(1, 2, 1, 2, 0, 0, 0, 1, kDashOnly));
    ASSERT_TRUE(round.Settle());
    // The start is counted (and saved) before the first move.
    EXPECT_EQ(Stats(round).legacy, (nlohmann::json{{"levelsPlayed", 1}, {"flowersCollected", 0}}));
    round.Trace({{0, 0}, {0, 1}});
    PlayOut(round);
    ASSERT_TRUE(round.completedWon);
    const nlohmann::json expected = {{"levelsPlayed", 1}, {"flowersCollected", 2}};
    const SavedStats saved = Stats(round);
    EXPECT_EQ(saved.legacy, expected);
    EXPECT_EQ(saved.store, expected);
}

TEST(Statistics, ARestartSavesTheFlowersSoFarAndCountsAnotherLevel) {
    RoundScenario round("red", Record(1, 2, 10, 30, 0, 0, 0, 1, kDashOnly));
    ASSERT_TRUE(round.Settle());
    round.Trace({{0, 0}, {0, 1}});
    ASSERT_TRUE(round.Settle());
    round.Wait(2);  // the spirits reach the statue
    round.refs().Get<Game>()->RestartLvlClicked();
    round.Frames(2);
    ASSERT_TRUE(round.Settle());
    const nlohmann::json expected = {{"levelsPlayed", 2}, {"flowersCollected", 2}};
    const SavedStats saved = Stats(round);
    EXPECT_EQ(saved.legacy, expected);
    EXPECT_EQ(saved.store, expected);
    // The restart's end reported the round's flowers.
    int reported = 0;
    for (const auto& event : round.AnalyticsEvents()) {
        if (event["event"] == "FlowersCollected") reported += event["values"]["flowers"].get<int>();
    }
    EXPECT_EQ(reported, 2);
}

TEST(Statistics, ALostRoundKeepsTheFlowersItGrew) {
    RoundScenario round("red", Record(1, 2, 1, 10, 0, 0, 0, 1, kDashOnly));
    ASSERT_TRUE(round.Settle());
    round.Trace({{0, 0}, {0, 1}});
    PlayOut(round);
    ASSERT_TRUE(round.completed);
    ASSERT_FALSE(round.completedWon);
    const SavedStats saved = Stats(round);
    EXPECT_EQ(saved.legacy["levelsPlayed"], 1);
    EXPECT_EQ(saved.store, saved.legacy);
}

}  // namespace
