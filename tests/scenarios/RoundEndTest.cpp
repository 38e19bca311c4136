// How a round ends: glass must be broken too, a last move that wins is no loss, a loss comes
// only after the last move is scored, bubbles give moves back, a shuffle that takes the last move
// loses before the round settles, and the analytics of each end.
#include <algorithm>

#include <gtest/gtest.h>

#include "RoundScenario.h"
#include "platform/scene/GameObject.h"
#include "round/RoundManager.h"

namespace {

const char* kDashOnly = R"(["Square","Z","Line","L","Corner","3Line"])";

// Steps until the round has an outcome and its end sequence has handed back.
void PlayOut(RoundScenario& round) {
    for (int i = 0; i < 60 * 30 && !round.completed; ++i) round.Frames(1);
}

struct ShuffleEnd {
    int moves;
    const char* result;
};

class ShuffleOnAFullBoard : public ::testing::TestWithParam<ShuffleEnd> {};

// The last free cell is filled with a seed that leaves no Dash on the board: it is shuffled,
// which takes a move. What settle finds is what the round stays.
TEST_P(ShuffleOnAFullBoard, SettlesOnTheLastingResult) {
    const ShuffleEnd& c = GetParam();
    RoundScenario round("stuck", Record(1, 2, c.moves, 6, 6, 0, 0, 1, kDashOnly));
    ASSERT_EQ(round.Play("settle\ntap 3 1\nsettle"), "");
    const RoundSnapshot settled = round.Snap();
    EXPECT_EQ(settled.result, c.result);
    EXPECT_EQ(settled.movesLeft, c.moves - 1);  // the shuffle's move
    round.Wait(1);
    EXPECT_EQ(round.Snap().result, settled.result);
}

INSTANTIATE_TEST_SUITE_P(MovesLeft, ShuffleOnAFullBoard,
                         ::testing::Values(ShuffleEnd{1, "lost"}, ShuffleEnd{3, "playing"}),
                         [](const ::testing::TestParamInfo<ShuffleEnd>& p) { return std::string(p.param.result); });

TEST(RoundEnd, StatuesFullButGlassLeftIsNotWonUntilTheGlassBreaks) {
    RoundScenario round("glass", Record(1, 2, 10, 2, 0, 0, 0, 1, kDashOnly));
    ASSERT_TRUE(round.Settle());
    EXPECT_EQ(round.Snap().glassLeft, 1);
    round.Trace({{0, 2}, {0, 3}});
    ASSERT_TRUE(round.Settle());
    EXPECT_EQ(round.Snap().goals[0], 0);
    EXPECT_EQ(round.Snap().result, "playing");
    EXPECT_FALSE(round.refs().Get<RoundManager>()->isInEndProcess);
    round.Trace({{1, 0}, {1, 1}});  // through the glass
    ASSERT_TRUE(round.Settle());
    EXPECT_EQ(round.Snap().glassLeft, 0);
    EXPECT_EQ(round.Snap().result, "won");
}

TEST(RoundEnd, WinningOnTheLastMoveIsAWinNotALoss) {
    RoundScenario round("red", Record(1, 2, 1, 2, 0, 0, 0, 1, kDashOnly));
    ASSERT_TRUE(round.Settle());
    round.Trace({{0, 0}, {0, 1}});
    PlayOut(round);
    EXPECT_EQ(round.Snap().movesLeft, 0);
    EXPECT_EQ(round.Snap().result, "won");
    EXPECT_TRUE(round.completed);
    EXPECT_TRUE(round.completedWon);
    // The level keeps its completion.
    platform::GameObject* holder = round.world().Find("LevelSelectState", true);
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->GetComponent<LevelStat>()->levelAcheived);

    const auto events = round.AnalyticsEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["event"], "StartLevel");
    EXPECT_EQ(events[0]["values"].dump(), R"({"level":2,"world":1,"level_iD":11})");
    EXPECT_EQ(events[1]["event"], "LevelWin");
    const auto& win = events[1]["values"];
    std::vector<std::string> keys;
    for (auto it = win.begin(); it != win.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"level", "world", "level_iD", "time-taken", "shuffles", "NumberOfSwipes"}));
    EXPECT_EQ(win["level"], 2);
    EXPECT_EQ(win["level_iD"], 11);
    EXPECT_GT(win["time-taken"].get<double>(), 0.0);
    EXPECT_EQ(win["shuffles"], 0);
    EXPECT_EQ(win["NumberOfSwipes"], 1);
    // The end sequence reports the flowers the two spirits grew.
    EXPECT_EQ(events[2]["event"], "FlowersCollected");
    EXPECT_EQ(events[2]["values"].dump(), R"({"flowers":2})");
}

TEST(RoundEnd, LostOnlyAfterTheLastMoveIsScored) {
    RoundScenario round("red", Record(1, 2, 1, 10, 0, 0, 0, 1, kDashOnly));
    ASSERT_TRUE(round.Settle());
    round.Trace({{0, 0}, {0, 1}});
    // The counter is at 0 at once, but the round waits for the captured seeds to score.
    EXPECT_EQ(round.Snap().movesLeft, 0);
    EXPECT_EQ(round.Snap().result, "playing");
    PlayOut(round);
    EXPECT_EQ(round.Snap().result, "lost");
    EXPECT_TRUE(round.completed);
    EXPECT_FALSE(round.completedWon);

    const auto events = round.AnalyticsEvents();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[1]["event"], "LevelFailed");
    const auto& failed = events[1]["values"];
    std::vector<std::string> keys;
    for (auto it = failed.begin(); it != failed.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"level", "world", "level_iD", "time-taken", "col-one", "col-two", "col-three",
                                        "col-four", "shuffles", "NumberOfBubblesLeft", "NumberOfSwipes"}));
    EXPECT_EQ(failed["col-one"], 8);
    EXPECT_EQ(failed["col-two"], 0);
    EXPECT_EQ(failed["NumberOfBubblesLeft"], 0);
    EXPECT_EQ(failed["NumberOfSwipes"], 1);
    // The flowers are reported as the end begins (spirits still flying count in the next one).
    EXPECT_EQ(events[2]["event"], "FlowersCollected");
    EXPECT_TRUE(events[2]["values"]["flowers"].is_number_integer());
    EXPECT_EQ(events[3]["event"], "GameFailure03");
    EXPECT_EQ(events[3]["values"].dump(), R"({"level":11})");
}

TEST(RoundEnd, APoppedBubbleGivesTwoMovesBack) {
    RoundScenario round("bubble", Record(1, 2, 10, 20, 0, 0, 0, 1, kDashOnly));
    ASSERT_TRUE(round.Settle());
    round.Trace({{0, 0}, {0, 1}});  // the bubbled seed and its neighbour
    ASSERT_TRUE(round.Settle());
    const auto s = round.Snap();
    EXPECT_EQ(s.bubblesPopped, 1);
    EXPECT_EQ(s.movesLeft, 11);
    EXPECT_EQ(s.cells[0].first, 0);    // the cell is no longer a bubble
    EXPECT_NE(s.cells[0].second, -1);  // and keeps its seed
}

TEST(RoundEnd, QuittingToTheMenuSendsNoFailure) {
    RoundScenario round("red", Record(1, 2, 5, 10, 0, 0, 0, 1, kDashOnly));
    ASSERT_TRUE(round.Settle());
    round.refs().Get<RoundManager>()->BackToMainMenu();
    PlayOut(round);
    EXPECT_TRUE(round.completed);
    const auto events = round.AnalyticsEvents();
    // The start and the end's flower report, nothing of a failure.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["event"], "FlowersCollected");
    EXPECT_EQ(events[1]["values"].dump(), R"({"flowers":0})");
    // Quitting still ends the level with its failure sound, but the girls' lost one stays silent.
    const auto& sounds = round.sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), audio::SoundRequest(audio::Effect::LevelFailed)), 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), audio::SoundRequest(audio::Effect::LevelLost)), 0);
    EXPECT_EQ(round.Snap().result, "playing");
}

}  // namespace
