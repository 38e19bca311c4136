#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"

using testsupport::RunTamo;

namespace {

const std::string kFixtures = std::string(TAMO_TEST_FIXTURES) + "/runner/";

// A run of the small fixture level, saves in a folder of the test's own.
std::string SmallLevel(const std::string& levelFile = "small.level.json") {
    return "--headless --level-file " + kFixtures + levelFile + " --segment-file " + kFixtures +
           "small.segments.json --level-record " + kFixtures + "small.record.json --save-dir " + testing::TempDir() +
           "/tamo-runner-save";
}

std::string WriteScript(const std::string& name, const std::string& text) {
    const std::string path = testing::TempDir() + "/" + name;
    std::ofstream(path) << text;
    return path;
}

}  // namespace

TEST(RunnerTest, TheDumpShowsTheBoardInCellOrderWithEveryField) {
    const auto result = RunTamo(SmallLevel() + " --dump");
    ASSERT_EQ(result.exitCode, 0) << result.out;
    const auto dump = nlohmann::json::parse(result.out);
    EXPECT_EQ(dump["level"], "0_2");
    EXPECT_EQ(dump["rows"], 3);
    EXPECT_EQ(dump["cols"], 4);
    ASSERT_EQ(dump["cells"].size(), 12u);
    // The file's last row is the bottom row: seeds 1, 1, 2, 2 are colours 0, 0, 1, 1 in cells 0..3.
    EXPECT_EQ(dump["cells"][0], nlohmann::json({0, 0}));
    EXPECT_EQ(dump["cells"][3], nlohmann::json({0, 1}));
    EXPECT_EQ(dump["cells"][4], nlohmann::json({0, -1}));
    EXPECT_EQ(dump["nextDrop"], nlohmann::json({4, 5, 6, 7}));
    EXPECT_EQ(dump["hand"].size(), 5u);
    EXPECT_EQ(dump["movesLeft"], 10);
    EXPECT_EQ(dump["goals"], nlohmann::json({4, 4, nullptr, nullptr}));
    EXPECT_EQ(dump["result"], "playing");
    for (const char* key : {"targets", "glassLeft", "bubblesPopped", "captures", "shuffles", "stars", "time"}) {
        EXPECT_TRUE(dump.contains(key)) << key;
    }
}

TEST(RunnerTest, AThrowLandsOnTheColumnsNextDropCellAndTheCellAboveTakesItsPlace) {
    const auto script = WriteScript("throw.txt", "settle\ntap 1 2\nsettle\n");
    const auto before = nlohmann::json::parse(RunTamo(SmallLevel() + " --dump").out);
    const auto after = nlohmann::json::parse(RunTamo(SmallLevel() + " --script " + script + " --dump").out);
    const int thrown = before["hand"][0];
    EXPECT_EQ(after["cells"][6], nlohmann::json({0, thrown}));
    EXPECT_EQ(after["nextDrop"], nlohmann::json({4, 5, 7, 10}));
}

TEST(RunnerTest, ABadScriptLineStopsTheRunWithItsNumberAndStatusTwo) {
    const auto script = WriteScript("bad.txt", "settle\n# fine\ntap one two\n");
    const auto result = RunTamo(SmallLevel() + " --script " + script, true);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.out.find("script line 3"), std::string::npos) << result.out;
}

TEST(RunnerTest, AScriptLineNamingACellOffTheBoardStopsWithStatusTwo) {
    const auto script = WriteScript("off.txt", "settle\ntap 9 9\n");
    const auto result = RunTamo(SmallLevel() + " --script " + script, true);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.out.find("script line 2: the board has no cell at row 9, column 9"), std::string::npos)
        << result.out;
}

TEST(RunnerTest, AMalformedLevelFileStopsWithStatusOneAndNamesTheFault) {
    const auto result = RunTamo(SmallLevel("missing-key.level.json") + " --dump", true);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.out.find("RoundGridVals_1"), std::string::npos) << result.out;
}

TEST(RunnerTest, OptionsThatCannotWorkTogetherAreRefused) {
    const std::pair<std::string, const char*> cases[] = {
        {"--headless --level 9_9", "--level needs W_L"},
        {"--headless --level-file " + kFixtures + "small.level.json", "--level-file needs --level-record"},
        {"--headless --script -", "needs a level"},
    };
    for (const auto& [arguments, message] : cases) {
        const auto result = RunTamo(arguments, true);
        EXPECT_EQ(result.exitCode, 2) << arguments;
        EXPECT_NE(result.out.find(message), std::string::npos) << result.out;
    }
}
