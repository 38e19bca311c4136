#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/levels/LevelsBot.h"

namespace {

const std::filesystem::path kBotFixtures = std::filesystem::path(TAMO_TEST_FIXTURES) / "levels" / "bot";

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

tamo::BotLevel EasyLevel() {
    return {Read(kBotFixtures / "easy_record.json"), Read(kBotFixtures / "easy_level.json"),
            Read(kBotFixtures / "easy_segments.json")};
}

}  // namespace

TEST(BotPlay, WinsAnEasyLevelAndTheSameSeedPlaysTheSameGame) {
    const tamo::BotRun first = tamo::PlayLevelWithBot(TAMO_DATA_DIR, EasyLevel(), 7, 600);
    ASSERT_EQ(first.failure, "");
    EXPECT_EQ(first.result, "won") << first.report;
    EXPECT_GT(first.movesLeft, 0) << first.report;

    const tamo::BotRun again = tamo::PlayLevelWithBot(TAMO_DATA_DIR, EasyLevel(), 7, 600);
    EXPECT_EQ(again.report, first.report);
}

TEST(BotPlay, ALevelThatCannotBeSetUpIsReportedNotPlayed) {
    tamo::BotLevel broken = EasyLevel();
    broken.levelText = "{\"RowCount\": 5}";
    const tamo::BotRun run = tamo::PlayLevelWithBot(TAMO_DATA_DIR, broken, 7, 600);
    EXPECT_NE(run.failure.find("missing key \"ColCount\""), std::string::npos) << run.failure;
}

TEST(BotPlay, LevelsBotTableRepeatsUnderItsSeedAndSaysWhatItPlayed) {
    tamo::LevelsBotOptions options;
    options.dataDir = TAMO_DATA_DIR;
    options.level = "0_2";
    options.runs = 3;
    options.seed = 5;
    options.json = true;
    std::ostringstream first, second, progress;
    ASSERT_EQ(tamo::RunLevelsBot(options, first, progress), 0) << progress.str();
    ASSERT_EQ(tamo::RunLevelsBot(options, second, progress), 0);
    EXPECT_EQ(first.str(), second.str());
    EXPECT_NE(progress.str().find("0_2 run 3/3"), std::string::npos) << progress.str();

    const auto doc = nlohmann::json::parse(first.str());
    ASSERT_EQ(doc["levels"].size(), 1u);
    const auto& level = doc["levels"][0];
    EXPECT_EQ(level["level"], "0_2");
    EXPECT_EQ(level["runs"], 3);
    EXPECT_EQ(level["wins"].get<int>() + level["losses"].get<int>() + level["unfinished"].get<int>(), 3);
    EXPECT_NEAR(level["winRate"].get<double>(), level["wins"].get<int>() / 3.0, 0.001);

    options.json = false;
    std::ostringstream table;
    ASSERT_EQ(tamo::RunLevelsBot(options, table, progress), 0);
    EXPECT_NE(table.str().find("level  win rate  moves left  shuffles  game time  unfinished"), std::string::npos);
    EXPECT_NE(table.str().find("\n0_2 "), std::string::npos) << table.str();
}

TEST(BotPlay, LevelsBotRefusesALevelItCannotRead) {
    tamo::LevelsBotOptions options;
    options.dataDir = TAMO_DATA_DIR;
    options.level = "zero";
    std::ostringstream out, progress;
    EXPECT_EQ(tamo::RunLevelsBot(options, out, progress), 2);
    EXPECT_NE(progress.str().find("--level takes W_L or W"), std::string::npos) << progress.str();
    EXPECT_EQ(out.str(), "");
}
