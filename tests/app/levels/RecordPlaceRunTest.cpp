// A level record played from its own file must name a level of the game: its place names the
// level's save file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunProgram.h"
#include "support/ScratchSaves.h"

namespace {

namespace fs = std::filesystem;

std::string Fixture(const std::string& name) { return std::string(TAMO_TEST_FIXTURES) + "/board/" + name; }

struct PlaceCase {
    int world;
    int level;
    const char* message;  // empty: the level is played
};

TEST(RecordPlaceRun, ARecordOutsideTheGameIsRefusedBeforeAnythingIsSaved) {
    // The first two cases step outside by world and by level; 7_7 is the last place that exists,
    // as both count from 0.
    const PlaceCase cases[] = {{99, 2, "level 99_2 lies outside the eight worlds of eight levels"},
                               {0, 8, "level 0_8 lies outside the eight worlds of eight levels"},
                               {7, 7, ""}};
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.world) + "_" + std::to_string(c.level));
        // Lives for one case only, so a save left by one place cannot be found by the next.
        const test_support::ScratchSaves saves("tamo-record-place");
        fs::create_directories(saves.folder());
        const fs::path record = saves.folder() / "record.json";
        // The temporary stream closes at the end of this statement, so the record is complete on
        // disk before the program opens it.
        std::ofstream(record) << R"({"worldID":)" << c.world << R"(,"levelID":)" << c.level
                              << R"(,"actualLvlID":6,"difficulty":2,"hasColOne":true,"hasColTwo":false,)"
                              << R"("hasColThree":true,"hasColFour":true,"shapesNOTToInclude":[],)"
                              << R"("rounds":[{"swipeCount":12,"colour1":3,"colour2":0,"colour3":2,"colour4":1}]})";
        // The limit of 30 frames lets the accepted case end by itself too.
        const auto run = testsupport::RunTamo("--headless --seed 3 --frames 30 --save-dir " + saves.folder().string() +
                                                  " --level-file " + Fixture("Level_2x3.json") + " --segment-file " +
                                                  Fixture("Segments_2x3.json") + " --level-record " + record.string(),
                                              true);
        const fs::path levelSave = saves.folder() / "SaveGame" / "01" / "Levels" /
                                   (std::to_string(c.world) + "_" + std::to_string(c.level) + ".es");
        // An empty message marks the accepted place, which only has to exit with 0; its save file
        // is not looked at.
        if (*c.message == '\0') {
            EXPECT_EQ(run.exitCode, 0) << run.out;
            continue;
        }
        EXPECT_EQ(run.exitCode, 1) << run.out;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
        // A refusal that came after saving could still exit with 1 and print the message, so the
        // file's absence is checked as well.
        EXPECT_FALSE(fs::exists(levelSave));
    }
}

}  // namespace
