// The player's statistics: counting, saving, the flowers report and the leaderboard rule.
#include "ProgressTestSupport.h"

#include <sstream>

#include "progress/SaveRecords.h"

namespace progress_test {
namespace {

using nlohmann::json;

// Follows the player's counters from the static values to the save dump, the analytics file, the
// game services record and the menu's panel. Tests call Start to open a game on the fixture's
// folder, except the last, which closes the stores to count without saving. The counters are
// statics that outlive a Start, so a test that needs a fresh run sets them back by hand. The
// helpers fetch their data at each call, so an expectation sees what the step before it wrote.
class StatsTest : public ProgressTest {
protected:
    // A malformed line makes json::parse throw, so a half-written event fails the test instead of
    // being skipped.
    std::vector<json> AnalyticsLines() const {
        std::vector<json> lines;
        std::istringstream in(ReadBytes(dir_ / "analytics.jsonl"));
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        return lines;
    }
    json SavedStats() { return Dump()["legacy"]["StatManager.es"]; }
};

TEST_F(StatsTest, CountsAreSavedAtLevelStartAndEndNotAtEachFlower) {
    Start({1});
    StatsBase::IncreaseLevelCount();
    EXPECT_EQ(SavedStats(), json({{"levelsPlayed", 1}, {"flowersCollected", 0}}));
    StatsBase::IncreaseFlowersCollected();
    StatsBase::IncreaseFlowersCollected();
    EXPECT_EQ(StatsBase::flowersCollectedThisLevel, 2);
    EXPECT_EQ(SavedStats()["flowersCollected"], 0);

    // The level's end moves its 2 flowers into the saved total, reports them as one event and sets
    // the level's count back to 0, so the next level cannot report them again.
    StatsBase::EndOfLevelSave();
    EXPECT_EQ(SavedStats(), json({{"levelsPlayed", 1}, {"flowersCollected", 2}}));
    EXPECT_EQ(Dump()["store"]["StatManager.es3"], SavedStats());
    EXPECT_EQ(StatsBase::flowersCollectedThisLevel, 0);
    EXPECT_EQ(AnalyticsLines(),
              std::vector<json>{json::parse(R"({"event":"FlowersCollected","values":{"flowers":2}})")});
}

TEST_F(StatsTest, ALevelStartedBeforeTheMenuOpensAddsToEarlierRuns) {
    Start({1});
    StatsBase::IncreaseLevelCount();
    StatsBase::IncreaseLevelCount();

    Start({1});  // a new run: the statics still hold this run's values until they are read again
    // Zeroed statics stand for a new process: the count reaches 3 only if IncreaseLevelCount takes
    // in the saved 2 before adding 1.
    StatsBase::levelsPlayed = 0;
    StatsBase::flowersCollected = 0;
    StatsBase::IncreaseLevelCount();
    EXPECT_EQ(StatsBase::levelsPlayed, 3);
    EXPECT_EQ(SavedStats()["levelsPlayed"], 3);
}

TEST_F(StatsTest, OpeningTheMenuTwiceReportsFlowersTwiceAndTheLeaderboardOnce) {
    Start({1});
    StatsBase stats;
    stats.MStart();
    StatsBase::IncreaseFlowersCollected();
    stats.MenuOpen();
    stats.MenuOpen();

    // The second opening finds no new flowers and still writes its event, with 0, but the total is
    // still 1, so no second score is submitted.
    const std::vector<json> lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["values"]["flowers"], 1);
    EXPECT_EQ(lines[1]["values"]["flowers"], 0);
    EXPECT_EQ(GameServicesRecord::Submissions(StatsBase::kLeaderboard), 1);
    EXPECT_EQ(GameServicesRecord::LastScore(StatsBase::kLeaderboard), 1);
    EXPECT_EQ(SavedStats()["flowersCollected"], 1);

    // Raising the total from 1 to 2 brings a second submission, so the earlier silence came from
    // the unchanged total and not from a limit.
    StatsBase::IncreaseFlowersCollected();
    stats.MenuOpen();
    EXPECT_EQ(GameServicesRecord::Submissions(StatsBase::kLeaderboard), 2);
    EXPECT_EQ(GameServicesRecord::BestScore(StatsBase::kLeaderboard), 2);
}

TEST_F(StatsTest, ThePanelShowsProgressWorldsAndCounters) {
    Start({8, 8});
    WinLeading(0, 8);
    // These levels are already won, so saving them again adds flowers but no level points: the
    // levels stay at 8 here and reach 12 with the next world.
    for (int l = 0; l < 8; ++l) Progress(0, l).SaveCompletedLevel({0, 1, 2});  // 24 flowers
    WinLeading(1, 4);                                                          // 4 levels, no flowers
    Progress(1, 0).SaveCompletedLevel({3});                                    // +1 flower
    StatsBase stats;
    stats.MStart();
    stats.MenuOpen();
    // (12 levels + 25 flowers) x 0.390625 = 14.453125
    EXPECT_EQ(stats.totalGameProgressTxt, "14%");
    EXPECT_FLOAT_EQ(stats.totalGameProgressInage, 0.14453125f);
    EXPECT_EQ(stats.worldsCompleteTxt, "1/8");
    // Wins saved through the progress objects do not pass through IncreaseLevelCount or
    // IncreaseFlowersCollected, so both counters show 0 beside 12 levels and 25 flowers of
    // progress.
    EXPECT_EQ(stats.levelsPlayedTxt, "0");
    EXPECT_EQ(stats.flowersCollectedTxt, "0");
}

TEST_F(StatsTest, ProgressPercentRoundsHalvesUp) {
    Start({8, 8});
    WinLeading(0, 8);
    WinLeading(1, 8);
    for (int l = 0; l < 8; ++l) Progress(0, l).SaveCompletedLevel({0, 1});
    // 16 levels + 16 flowers = 32 points = 12.5
    StatsBase stats;
    stats.MenuOpen();
    // Rounding halves to the even number would print 12% here.
    EXPECT_EQ(stats.totalGameProgressTxt, "13%");
    EXPECT_EQ(stats.worldsCompleteTxt, "2/8");
}

TEST_F(StatsTest, SnapshotRecordRoundTrips) {
    Start({1});
    StatsBase::IncreaseLevelCount();
    StatsBase stats;
    const SavingSystem::SnapshotRecord record = stats.IGetAttributes();
    EXPECT_EQ(record.type, "Stats_PlayerStats");
    // The 9 gives the restore something to undo; the record still holds 1.
    StatsBase::levelsPlayed = 9;
    EXPECT_TRUE(stats.ISetAttributes(record));
    EXPECT_EQ(StatsBase::levelsPlayed, 1);
    platform::LogCapture log;
    EXPECT_FALSE(stats.ISetAttributes(LevelSaveData{}.ToRecord()));
    EXPECT_EQ(StatsBase::levelsPlayed, 1);
}

TEST_F(StatsTest, WithoutASaveFolderNothingIsWrittenAnywhere) {
    SaveStores::Close();
    platform::LogCapture log;
    StatsBase::IncreaseLevelCount();
    StatsBase::IncreaseLevelCount();
    // Both counts try to save, yet the message comes once.
    EXPECT_EQ(log.Count("saving is off: no save folder is open"), 1);
    EXPECT_FALSE(fs::exists(dir_ / "SaveGame"));
}

}  // namespace
}  // namespace progress_test
