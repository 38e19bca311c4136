// The whole game as a player meets it: from the first scene to the map, and the bot's journey
// through the levels to the ending.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "board/LevelStat.h"
#include "platform/scene/World.h"
#include "progress/LevelProgress.h"
#include "progress/LevelStatManagerBase.h"
#include "support/RunProgram.h"
#include "support/ScratchSaves.h"
#include "support/TestEngine.h"

namespace {

using testsupport::RunTamo;

// The last line of a run's output that is a JSON object.
nlohmann::json LastDump(const std::string& out) {
    const auto start = out.rfind("\n{");
    return nlohmann::json::parse(start == std::string::npos ? out : out.substr(start + 1));
}

// Given no language, a headless first start has nobody to ask and goes on in English.
TEST(Journey, AFreshGameComesToTheMapWithOnlyTheFirstWorldOpen) {
    const test_support::ScratchSaves saves("journey-fresh");
    const std::string script = testing::TempDir() + "/journey-fresh.script";
    std::ofstream(script) << "scene GameScene\nidle\ndump\n";
    const auto run = RunTamo("--headless --script " + script + " --dump --save-dir " + saves.folder().string());
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const auto dump = LastDump(run.out);
    EXPECT_EQ(dump["scene"], "GameScene");
    EXPECT_EQ(dump["view"], "map");
    const auto& worlds = dump["map"]["worlds"];
    ASSERT_EQ(worlds.size(), 8u);
    for (std::size_t w = 0; w < worlds.size(); ++w) EXPECT_EQ(worlds[w]["unlocked"], w == 0) << "world " << w;
    const auto& levels = worlds[0]["levels"];
    for (std::size_t l = 0; l < levels.size(); ++l) EXPECT_EQ(levels[l]["unlocked"], l == 0) << "level 0_" << l;
}

// Every level won but the game's last, as a player who has come that far has it.
void SaveAllButTheLastLevelWon(const test_support::ScratchSaves& saves) {
    auto engine = test_support::MakeSceneTestEngine(1);
    saves.Use();
    ASSERT_TRUE(test_support::LoadGameScene(*engine));
    for (LevelStatManagerBase* keeper : LevelStatManagerBase::Worlds()) {
        keeper->worldUnlocked = true;
        for (int i = 0; i < keeper->LevelCount(); ++i) {
            LevelStat* level = keeper->Level(i);
            const bool last = keeper->world_num == 7 && i == keeper->LevelCount() - 1;
            level->levelUnlocked = true;
            level->levelAcheived = !last;
            level->starValue = {0, last ? -1 : 1, -1};
            keeper->ProgressOf(i)->ISaveMethod();
        }
        keeper->allLevelsComplete = keeper->world_num < 7;
        keeper->ISaveMethod();
    }
}

TEST(Journey, TheBotWinsTheLastLevelWatchesTheEndingAndComesBackToTheMap) {
    const test_support::ScratchSaves saves("journey-end");
    SaveAllButTheLastLevelWon(saves);
    const std::string folder = saves.folder().string();
    const auto run = RunTamo("--headless --bot --seed 1 --language en --dump --save-dir " + folder, true);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("journey: 7_7 won"), std::string::npos) << run.out;
    const auto dump = LastDump(run.out);
    EXPECT_EQ(dump["scene"], "GameScene");
    EXPECT_EQ(dump["view"], "map");
    EXPECT_TRUE(dump["map"]["worlds"][7]["complete"].get<bool>());
    const auto saved = RunTamo("save dump --save-dir " + folder);
    EXPECT_NE(saved.out.find("completedGame"), std::string::npos) << saved.out;
}

// A board with nothing on it to play: the bot leaves the level through the round's menu each
// time, and after its tries says which level it could not win.
TEST(Journey, ALevelTheBotCannotPlayIsLeftThroughTheMenuUntilItGivesUp) {
    const test_support::ScratchSaves saves("journey-dead");
    SaveAllButTheLastLevelWon(saves);
    const std::filesystem::path data = saves.folder().parent_path() / (saves.folder().filename().string() + "-data");
    std::filesystem::remove_all(data);
    std::filesystem::copy(TAMO_DATA_DIR, data, std::filesystem::copy_options::recursive);
    const std::filesystem::path level = data / "GridLevels/World7/Level_7_7.json";
    nlohmann::json board = nlohmann::json::parse(std::ifstream(level));
    const int cells = board["RowCount"].get<int>() * board["ColCount"].get<int>();
    for (auto& round : board["GridStateLevels"]) {
        round["RoundGridVals_0"] = std::vector<int>(static_cast<std::size_t>(cells), 3);  // blocks
        round["RoundGridVals_1"] = std::vector<int>(static_cast<std::size_t>(cells), 0);  // no seeds
    }
    std::ofstream(level) << board.dump();
    const auto run = RunTamo(
        "--headless --bot --seed 1 --save-dir " + saves.folder().string() + " --data-dir " + data.string(), true);
    std::filesystem::remove_all(data);
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_NE(run.out.find("journey: 7_7 left (try 1)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("the bot is stuck: level 7_7 was not won in 12 tries"), std::string::npos) << run.out;
}

// Out of time in the story or in the middle of a level, the bot says where it stood.
TEST(Journey, ABotThatRunsOutOfTimeSaysWhereItStands) {
    const struct {
        const char* seconds;
        const char* where;
    } cases[] = {{"4", "at the scene \"Intro-Narrative\""}, {"100", "playing level 0_"}};
    for (const auto& c : cases) {
        const test_support::ScratchSaves saves("journey-stuck");
        const auto run = RunTamo("--headless --bot --seed 1 --max-seconds " + std::string(c.seconds) + " --save-dir " +
                                     saves.folder().string(),
                                 true);
        EXPECT_EQ(run.exitCode, 1) << run.out;
        EXPECT_NE(run.out.find("the bot is stuck: the game time ran out " + std::string(c.where)), std::string::npos)
            << c.seconds << " s: " << run.out;
    }
}

}  // namespace
