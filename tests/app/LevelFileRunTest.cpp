// The board as the program shows it: a level from files, dumped in cell order, and a
// malformed level refused with its fault named.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/RunProgram.h"
#include "support/ScratchSaves.h"

namespace {
std::string Fixture(const std::string& name) { return std::string(TAMO_TEST_FIXTURES) + "/board/" + name; }
// The run keeps its saves in the test's own scratch folder.
std::string LevelArgs(const std::string& level, const test_support::ScratchSaves& saves) {
    return "--headless --seed 3 --save-dir " + saves.folder().string() + " --level-file " + Fixture(level) +
           " --segment-file " + Fixture("Segments_2x3.json") + " --level-record " + Fixture("record_2x3.json");
}
}  // namespace

TEST(LevelFileRun, DumpsTheBoardOfALevelFileInCellOrder) {
    const test_support::ScratchSaves saves("tamo-level-file-run");
    const auto run = testsupport::RunTamo(LevelArgs("Level_2x3.json", saves) + " --max-seconds 20 --dump");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("\"rows\":2,\"cols\":3"), std::string::npos) << run.out;
    // Bottom row first: a seed of colour 1, an empty cell, glass around colour 2; then the block,
    // a seed of colour 0 and an empty cell.
    EXPECT_NE(run.out.find("\"cells\":[[0,1],[0,-1],[4,2],[3,-1],[0,0],[0,-1]]"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"nextDrop\":[1,5]"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"hand\":[0,1,2,3,0]"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"glassLeft\":1"), std::string::npos) << run.out;
}

TEST(LevelFileRun, RefusesAMalformedLevelWithItsFaultAndStatusOne) {
    const test_support::ScratchSaves saves("tamo-level-file-run");
    const auto run = testsupport::RunTamo(LevelArgs("Level_glass_without_seed.json", saves) + " --dump", true);
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_NE(run.out.find("Level_glass_without_seed.json"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("has no seed colour"), std::string::npos) << run.out;
}

// A level from outside the map is played on its own: its own progress is kept, and no other
// level's record is read or written.
TEST(LevelFileRun, KeepsNoOtherLevelsProgress) {
    const test_support::ScratchSaves saves("tamo-level-file-run");
    const auto run = testsupport::RunTamo(LevelArgs("Level_2x3.json", saves) + " --max-seconds 5");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const auto levels = saves.folder() / "SaveGame" / "01" / "Levels";
    EXPECT_FALSE(std::filesystem::exists(levels / "0_0.es")) << "the map's first level";
    EXPECT_FALSE(std::filesystem::exists(levels / "Worlds")) << "the map's worlds";
}
