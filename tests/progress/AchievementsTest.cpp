// The game services kept on this machine: which progress earns which achievement, an earned
// achievement staying earned across runs, a refused log-in, and the best flower totals.
#include "ProgressTestSupport.h"

namespace progress_test {
namespace {

using GameAchievements::GameAchievement;

// One row of the earning table. A row holds its own play function, so a new rule can be covered by
// adding a row without touching the test body.
struct EarnCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as gtest demands.
    const char* name;
    // Takes the base fixture, so each row casts it down to reach Win or Bloom. The cast holds
    // because the only caller passes an Earning, which derives from AchievementsTest.
    std::function<void(ProgressTest&)> play;
    std::vector<std::string> earned;  // service names, in the order the record keeps them
};

class AchievementsTest : public ProgressTest {
public:
    // Public, so that the table's lambdas, which are not members of the fixture, can call it.
    void Win(int w, int count) { WinLeading(w, count); }
    // Saves all eight levels of world w with three collected flowers each. That earns the flower
    // achievement on top of the world's own: Bloom(2) gives World3 and then AllFlowersWorld3.
    void Bloom(int w) {
        for (int l = 0; l < 8; ++l) Progress(w, l).SaveCompletedLevel({0, 1, 2});
    }
};

class Earning : public AchievementsTest, public testing::WithParamInterface<EarnCase> {};

// Plays first and reports once afterwards. The whole list is compared, so an extra achievement or
// a different order fails as well as a missing one; seven levels of eight must leave it empty.
TEST_P(Earning, AWinReportsWhatTheWorldsHaveEarned) {
    Start();
    GetParam().play(*this);
    PlayServiceManager::ReportProgress();
    EXPECT_EQ(GameServicesRecord::Achievements(), GetParam().earned);
}

// Worlds are counted from 0 in the calls and from 1 in the service names, so Win(7, 8) earns
// World8. Finishing that last world also earns AnAwakening.
INSTANTIATE_TEST_SUITE_P(
    Progress, Earning,
    testing::Values(
        EarnCase{"SevenOfEightLevels", [](ProgressTest& test) { static_cast<AchievementsTest&>(test).Win(0, 7); }, {}},
        EarnCase{"AWholeWorld", [](ProgressTest& test) { static_cast<AchievementsTest&>(test).Win(0, 8); }, {"World1"}},
        EarnCase{"AWorldInFullBloom",
                 [](ProgressTest& test) { static_cast<AchievementsTest&>(test).Bloom(2); },
                 {"World3", "AllFlowersWorld3"}},
        EarnCase{"TheLastWorld",
                 [](ProgressTest& test) { static_cast<AchievementsTest&>(test).Win(7, 8); },
                 {"World8", "AnAwakening"}},
        EarnCase{"TwoWorlds",
                 [](ProgressTest& test) {
                     // Both worlds are won before the single report, so one report must find every
                     // world that is due and not stop at the first.
                     static_cast<AchievementsTest&>(test).Win(0, 8);
                     static_cast<AchievementsTest&>(test).Win(1, 8);
                 },
                 {"World1", "World2"}}),
    [](const testing::TestParamInfo<EarnCase>& param) { return param.param.name; });

TEST(AchievementNames, TheTapsAndTheWholeGameHaveTheirServiceNames) {
    const auto& names = GameAchievements::AllAchievementNames();
    EXPECT_EQ(names.size(), static_cast<std::size_t>(GameAchievements::kAchievementCount));
    // Samples the first and last world of each run of names, where an index off by one would show:
    // world_0 is World1 and world_7 is World8.
    const std::vector<std::pair<GameAchievement, std::string_view>> cases{
        {GameAchievement::world_0, "World1"},
        {GameAchievement::world_7, "World8"},
        {GameAchievement::three_rank_w0, "AllFlowersWorld1"},
        {GameAchievement::three_rank_w7, "AllFlowersWorld8"},
        {GameAchievement::statue_tap, "MakeEmDance"},
        {GameAchievement::mushroom_tap, "OneWithNature"},
        {GameAchievement::tamo_blush, "TamoBlush"},
        {GameAchievement::tamo, "AnAwakening"}};
    // at() throws for an achievement without an entry, which gtest counts as a failure of this
    // test.
    for (const auto& [ach, name] : cases) EXPECT_EQ(GameAchievements::Name(names.at(ach)), name) << name;
}

TEST_F(AchievementsTest, AnEarnedAchievementStaysEarnedOnItsFirstDayAcrossRuns) {
    Start();
    // The day has to be set before the report, since that is when the achievement gets its date.
    GameServicesRecord::SetToday("2025-03-01");
    WinLeading(0, 8);
    PlayServiceManager::ReportProgress();

    // A different day than the first report's, so that a second report which stamped the date
    // again would show up as 2025-03-09.
    GameServicesRecord::SetToday("2025-03-09");
    Start();  // the next run reads the record again
    EXPECT_TRUE(GameServicesRecord::HasAchievement("World1"));
    PlayServiceManager::ReportProgress();  // reported again at a later win: kept once, with its first day
    EXPECT_EQ(GameServicesRecord::Achievements(), std::vector<std::string>{"World1"});
    EXPECT_EQ(GameServicesRecord::EarnedOn("World1"), "2025-03-01");
    EXPECT_EQ(GameServicesRecord::EarnedOn("World2"), std::nullopt);
}

// Services that cannot log the player in.
class RefusingServices : public PlayServiceManager {
protected:
    bool LoggedIn() const override { return false; }
    // Answers at once, inside the call, so the failure is already logged when the report returns
    // and the test needs no frame in between.
    void LogIn(std::function<void(bool)> done) override { done(false); }
};

// In a game the record goes to the disk through the saves' writer, off the frame: read again
// before it has landed it reads as it will be, and it is on the disk once the writer drains.
TEST_F(AchievementsTest, InAGameTheRecordIsWrittenBehindTheFrameAndReadAsItWillBe) {
    // Background writing is a static setting shared by all tests. The destructor turns it off
    // however the test body ends, so later tests write directly again.
    struct Background {
        Background() { SaveStores::SetWritesInBackground(true); }
        ~Background() { SaveStores::SetWritesInBackground(false); }
    } background;
    Start();
    WinLeading(0, 8);
    PlayServiceManager::ReportProgress();
    GameServicesRecord::SetDirectory(GameServicesRecord::Directory());  // read again
    EXPECT_TRUE(GameServicesRecord::HasAchievement("World1"));
    // Waits for the queued write. Without it the file read below could be missing or old.
    SaveStores::Drain();
    const std::string onDisk = ReadBytes(GameServicesRecord::Directory() / GameServicesRecord::kFileName);
    // The quotes are part of the search, so a longer name such as AllFlowersWorld1 would not
    // match.
    EXPECT_NE(onDisk.find("\"World1\""), std::string::npos) << onDisk;
}

TEST_F(AchievementsTest, AReportWhileTheLogInFailsIsLoggedAndDropped) {
    Start();
    // The working service is removed, and a frame stepped, before the refusing one is added, so
    // the static calls below reach the refusing one.
    world_->Destroy(services_->gameObject());
    world_->Step(1.0f / 60);
    world_->Create("Refusing")->AddComponent<RefusingServices>();
    platform::LogCapture log;
    PlayServiceManager::UnlockAchievement(GameAchievement::statue_tap);
    PlayServiceManager::SaveOnLeaderBoard(12);
    // One failure for the achievement and one for the score: each report tries its own log-in.
    EXPECT_EQ(log.Count("authenticated: failed: False"), 2);
    EXPECT_TRUE(GameServicesRecord::Achievements().empty());
    EXPECT_EQ(GameServicesRecord::Submissions("FlowerLeaderboard"), 0);
}

TEST_F(AchievementsTest, TheLeaderboardKeepsEachNewBestWithItsDay) {
    Start();
    // 5 is the first best, 3 is lower and left out, 9 is a new best, and the second 9 only equals
    // it, so the list keeps 5 and 9 with the day each was first reached.
    const std::vector<std::pair<const char*, int>> submissions{
        {"2025-01-01", 5}, {"2025-01-02", 3}, {"2025-01-03", 9}, {"2025-01-04", 9}};
    for (const auto& [day, score] : submissions) {
        GameServicesRecord::SetToday(day);
        PlayServiceManager::SaveOnLeaderBoard(score);
    }
    using Best = GameServicesRecord::ScoreDay;
    EXPECT_EQ(GameServicesRecord::BestScores("FlowerLeaderboard"),
              (std::vector<Best>{{5, "2025-01-01"}, {9, "2025-01-03"}}));
    EXPECT_EQ(GameServicesRecord::BestScore("FlowerLeaderboard"), 9);
    // The next run reads the list from the record, and both entries must have been kept, not just
    // the highest.
    Start();
    EXPECT_EQ(GameServicesRecord::BestScores("FlowerLeaderboard").size(), 2u);
}

}  // namespace
}  // namespace progress_test
