// The program as a player's machine runs it: a headless win of a level by number, with a fresh
// save folder, leaves the level won with its flowers, the next level open and one level played,
// in both stores; and a save folder with any file deleted or damaged still starts the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/Files.h"
#include "support/RunProgram.h"
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testsupport::RunTamo;

class HeadlessWinSavesTest : public ::testing::Test {
protected:
    // Plays a level with the bot; the report of the run.
    json Play(const std::string& level) {
        const auto run =
            RunTamo("--headless --level " + level + " --bot --seed 5 --report --save-dir " + dir_.string());
        EXPECT_EQ(run.exitCode, 0) << run.out;
        return run.exitCode == 0 ? json::parse(run.out) : json();
    }
    json Dump() {
        const auto run = RunTamo("save dump --save-dir " + dir_.string());
        EXPECT_EQ(run.exitCode, 0);
        return run.exitCode == 0 ? json::parse(run.out) : json();
    }

    const test_support::TempFolder folder_{"tamo-headless-win"};
    const fs::path& dir_ = folder_.path();
};

TEST_F(HeadlessWinSavesTest, AWinIsSavedInBothStoresWithItsFlowersAndTheNextLevelOpen) {
    const json report = Play("0_2");
    ASSERT_EQ(report.value("result", ""), "won");
    // The flowers brought home, in the order they came, then empty entries.
    std::vector<int> stars = report["stars"].get<std::vector<int>>();
    ASSERT_LE(stars.size(), 3u);
    stars.resize(3, -1);

    const json dump = Dump();
    for (const auto& [store, ext] : {std::pair{"legacy", ".es"}, std::pair{"store", ".es3"}}) {
        const json& files = dump[store];
        const json& won = files[std::string("Levels/0_2") + ext];
        EXPECT_EQ(won["levelAcheived"], true) << store;
        EXPECT_EQ(won["starValue"], json(stars)) << store;
        EXPECT_EQ(files[std::string("Levels/0_3") + ext]["levelUnlocked"], true) << store;
        EXPECT_EQ(files[std::string("Levels/0_4") + ext]["levelUnlocked"], false) << store;
        EXPECT_EQ(files[std::string("StatManager") + ext]["levelsPlayed"], 1) << store;
        // The run plays the end sequence out, so the spirits' flowers are counted and saved.
        EXPECT_GT(files[std::string("StatManager") + ext].value("flowersCollected", 0), 0) << store;
    }
}

TEST_F(HeadlessWinSavesTest, AnyDeletedOrDamagedSaveFileStillLetsTheGameStart) {
    ASSERT_EQ(Play("0_2").value("result", ""), "won");
    const fs::path saves = dir_ / "SaveGame" / "01";
    const fs::path kept = dir_.string() + "-kept";
    fs::copy(saves, kept, fs::copy_options::recursive);
    // One file of every kind the game writes, in both stores.
    const char* files[] = {"Levels/0_2.es",
                           "Levels/0_2.es3",
                           "Levels/Worlds/World0worldUnlocked.es",
                           "Levels/Worlds/World0allLevelsComplete.es",
                           "Levels/Worlds/World0worldUnlocked.es3",
                           "StatManager.es",
                           "StatManager.es3",
                           "Tamo/eyes.es",
                           "Tamo/eyes.es3",
                           "XManager.es"};
    enum class Harm { Delete, Truncate, Garbage };
    for (const char* file : files) {
        for (Harm harm : {Harm::Delete, Harm::Truncate, Harm::Garbage}) {
            fs::remove_all(saves);
            fs::copy(kept, saves, fs::copy_options::recursive);
            const fs::path path = saves / file;
            if (harm == Harm::Delete) {
                fs::remove(path);
            } else {
                std::ofstream(path, std::ios::trunc)
                    << (harm == Harm::Garbage ? "\x01\x02 not a save" : "{\"format\":");
            }
            const json report = Play("0_3");
            EXPECT_TRUE(report.contains("result")) << file << " harm " << static_cast<int>(harm);
        }
    }
    fs::remove_all(kept);
}

}  // namespace
