// The menus through the program itself, as a player's runs would use them: settings chosen in one
// run are in both stores and come back at the next start; a won level's panel leads on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"

using testsupport::RunTamo;

namespace {

const std::string kFixtures = std::string(TAMO_TEST_FIXTURES);

// Starts the real program as a separate process for each run. Nothing is kept in memory between
// runs, so whatever a later run knows of an earlier one came through the save folder.
class MenuRun : public testing::Test {
protected:
    // The folder is cleared before the test as well as after it, since a run that was killed may
    // have left settings that would pass for this test's own.
    MenuRun() { std::filesystem::remove_all(saves); }
    ~MenuRun() override { std::filesystem::remove_all(saves); }

    // The dumps a run of `script` printed, one per dump line.
    std::vector<nlohmann::json> Run(const std::string& level, const std::string& script,
                                    const std::string& extra = "") {
        const std::string path = testing::TempDir() + "/menu-run.script";
        // The temporary stream closes at the end of this statement, so the script is fully on disk
        // before the program starts.
        std::ofstream(path) << script;
        const auto result =
            RunTamo("--headless --level " + level + " " + extra + " --script " + path + " --save-dir " + saves);
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. Callers therefore check the number of dumps before they index into them.
        EXPECT_EQ(result.exitCode, 0) << result.out;
        lastOut = result.out;
        std::vector<nlohmann::json> dumps;
        std::istringstream lines(result.out);
        for (std::string line; std::getline(lines, line);) {
            // Dumps are the output lines that begin with a brace; anything else the program prints
            // is passed over.
            if (!line.empty() && line[0] == '{') dumps.push_back(nlohmann::json::parse(line));
        }
        return dumps;
    }

    std::string lastOut;  // what the last run printed, for a failure to show
    // A folder of each test's own: ctest runs them side by side.
    std::string saves =
        testing::TempDir() + "/tamo-menu-run-" + testing::UnitTest::GetInstance()->current_test_info()->name();
};

TEST_F(MenuRun, SettingsChosenInTheOptionsAreInBothStoresAndComeBackAtTheNextStart) {
    // Vibration is deliberately left alone, so the checks can tell a changed setting from an
    // untouched one.
    const auto first = Run("0_2",
                           "settle\nkey Escape\nidle\nclick OptionsButton\nidle\n"
                           "click SoundToggle\nclick MusicToggle\nclick HintsToggle\nclick Language_de\ndump\n");
    ASSERT_EQ(first.size(), 1u) << lastOut;
    const nlohmann::json chosen = first[0]["settings"];
    EXPECT_EQ(chosen["sound"], false);
    EXPECT_EQ(chosen["music"], false);
    EXPECT_EQ(chosen["hints"], false);
    EXPECT_EQ(chosen["vibration"], true);
    EXPECT_EQ(chosen["language"], "de");

    const auto stores = RunTamo("save dump --save-dir " + saves);
    ASSERT_EQ(stores.exitCode, 0);
    const auto saved = nlohmann::json::parse(stores.out);
    EXPECT_EQ(saved["legacy"]["Sound.es"]["sfxToggleOn"], false);
    EXPECT_EQ(saved["legacy"]["Sound.es"]["musicToggleOn"], false);
    // The whole sound section is compared, so a key written to just one of the stores fails here
    // too.
    EXPECT_EQ(saved["store"]["Sound.es3"], saved["legacy"]["Sound.es"]);
    // Choosing German is saved as the number 4, the same in both stores.
    EXPECT_EQ(saved["legacy"]["Language/currentLanguage.es"][""], 4);
    EXPECT_EQ(saved["store"]["Language/currentLanguage.es3"]["currentLanguage"], 4);
    EXPECT_EQ(saved["store"]["XManager.es3"]["hintActive"], false);

    const auto second = Run("0_2", "settle\ndump\n");
    ASSERT_EQ(second.size(), 1u) << lastOut;
    // The second run touches no setting, so equality with everything the first run showed can only
    // come from the saves.
    EXPECT_EQ(second[0]["settings"], chosen);
    EXPECT_TRUE(second[0].at("menu").is_null());
}

TEST_F(MenuRun, TheStatisticsOpenTheAchievementsAndTheirSwitchStopsTheAnalyticsForGood) {
    // The state folder lies beside the save folder, outside what the fixture clears, so this test
    // removes it itself before and after.
    const std::string state = saves + "-state";
    std::filesystem::remove_all(state);
    const std::string inState = "--headless --level 0_2 --save-dir " + saves + " --script ";
    // Run cannot serve here: XDG_STATE_HOME has to be set for the child process so that its
    // analytics file lands in this test's folder.
    const auto play = [&](const std::string& script) {
        const std::string path = testing::TempDir() + "/menu-stats.script";
        std::ofstream(path) << script;
        return testsupport::RunCommand("XDG_STATE_HOME=" + state + " " + std::string(TAMO_BINARY) + " " + inState +
                                       path);
    };
    // A file that does not exist gives an empty list, as the stream fails to open and the loop
    // never starts.
    const auto analyticsLines = [&] {
        std::ifstream in(state + "/tamo/analytics.jsonl");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    };
    // The analytics are switched off only after the level has started, so its StartLevel line is
    // already due. The last Escape closes the achievements alone and leads back to the statistics.
    const auto first = play(
        "settle\nkey Escape\nidle\nclick OptionsButton\nidle\nclick StatisticsButton\nidle\n"
        "dump\nclick AnalyticsToggle\nclick AchievementsButton\nidle\ndump\nkey Escape\nidle\ndump\n");
    ASSERT_EQ(first.exitCode, 0) << first.out;
    std::vector<std::string> menus;
    std::istringstream dumps(first.out);
    for (std::string line; std::getline(dumps, line);) {
        if (!line.empty() && line[0] == '{') menus.push_back(nlohmann::json::parse(line)["menu"]);
    }
    EXPECT_EQ(menus, (std::vector<std::string>{"StatsMenu", "AchievementsMenu", "StatsMenu"}));
    // Kept as the baseline: after the second start the file must hold exactly these lines.
    const std::vector<std::string> recorded = analyticsLines();
    ASSERT_FALSE(recorded.empty());
    EXPECT_NE(recorded.front().find(R"("event":"StartLevel")"), std::string::npos);

    const auto saved = nlohmann::json::parse(RunTamo("save dump --save-dir " + saves).out);
    EXPECT_EQ(saved["legacy"]["Analytics/Analytics.es"][""], false);
    EXPECT_EQ(saved["store"]["Analytics/Analytics.es3"]["recordAnalytics"], false);
    // The next start heeds the switch: its level start goes nowhere.
    ASSERT_EQ(play("settle\n").exitCode, 0);
    EXPECT_EQ(analyticsLines(), recorded);
    std::filesystem::remove_all(state);
}

TEST_F(MenuRun, AOneMoveWinGoesBackToTheLevelsWhereTheNextLevelStarts) {
    // The board, its segments and its record all come from fixtures, so that a single known trace
    // wins the round.
    const std::string fixture = " --level-file " + kFixtures + "/round/red.json --segment-file " + kFixtures +
                                "/round/red.seg.json --level-record " + kFixtures + "/ui/one-move.record.json";
    // The first dump is taken on the map after the win, the second in the level started from
    // there.
    const auto dumps =
        Run("0_2", "settle\ntrace 0,0 0,1\nidle\ndump\nclick WorldButton3\nidle\nsettle\ndump\n", fixture);
    ASSERT_EQ(dumps.size(), 2u) << lastOut;
    EXPECT_EQ(dumps[0]["result"], "won");
    EXPECT_TRUE(dumps[0].at("menu").is_null());
    EXPECT_EQ(dumps[1]["level"], "0_3");
    EXPECT_EQ(dumps[1]["result"], "playing");
    EXPECT_TRUE(dumps[1].at("menu").is_null());
}

TEST_F(MenuRun, AClickOnNothingStopsTheRunNamingIt) {
    const std::string path = testing::TempDir() + "/menu-missing.script";
    std::ofstream(path) << "settle\nclick NextButton\n";
    // Calls the program directly, because Run expects exit code 0 and this run must end with 2.
    // The last argument merges the error output into the text searched below.
    const auto result = RunTamo("--headless --level 0_2 --script " + path + " --save-dir " + saves, true);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.out.find("script line 2: there is no active control named \"NextButton\""), std::string::npos)
        << result.out;
}

}  // namespace
