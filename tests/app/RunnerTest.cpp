#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"

using testsupport::RunTamo;

namespace {

const std::string kFixtures = std::string(TAMO_TEST_FIXTURES) + "/runner/";

// A run of the level, segment and record files given, saves in a folder of the test's own.
std::string LevelFromFiles(const std::string& level, const std::string& segments, const std::string& record) {
    return "--headless --level-file " + level + " --segment-file " + segments + " --level-record " + record +
           " --save-dir " + testing::TempDir() + "/tamo-runner-save";
}

// A run of the small fixture level.
std::string SmallLevel(const std::string& levelFile = "small.level.json") {
    return LevelFromFiles(kFixtures + levelFile, kFixtures + "small.segments.json", kFixtures + "small.record.json");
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
    };
    for (const auto& [arguments, message] : cases) {
        const auto result = RunTamo(arguments, true);
        EXPECT_EQ(result.exitCode, 2) << arguments;
        EXPECT_NE(result.out.find(message), std::string::npos) << result.out;
    }
}

// On a folder with sealed saves the key is derived on a thread from the start; a run refused at
// once ends while it is still being derived, and must still end with its own status (it used to
// crash or hang at exit now and then, the cryptography torn down under the derivation).
TEST(RunnerTest, ARunRefusedWhileTheSavesKeyIsDerivedEndsWithItsOwnStatus) {
    const std::string saves = " --save-dir " + testing::TempDir() + "/tamo-runner-refused";
    ASSERT_EQ(RunTamo("--headless --level 0_0 --frames 2" + saves).exitCode, 0);
    // A third of the runs failed: twelve leave the fault about one chance in a hundred.
    for (int run = 0; run < 12; ++run) {
        const auto result = RunTamo("--headless --level 9_9" + saves, true);
        ASSERT_EQ(result.exitCode, 2) << "run " << run << ": " << result.out;
    }
}

// Without --level a run starts at the story and comes to the map, which shows where the saves
// stand: levels won on their own runs are achieved there and the next one is open.
TEST(RunnerTest, APlainStartComesToTheMapWhereTheSavesStand) {
    const std::filesystem::path saves = std::filesystem::path(testing::TempDir()) / "tamo-plain-start";
    std::filesystem::remove_all(saves);
    const std::string script = WriteScript("plain-start.txt", "scene GameScene\nidle\n");
    const std::string plainStart = "--headless --seed 1 --dump --script " + script + " --save-dir " + saves.string();
    // Whether each of world 0's first four levels is open and won, as the map has them.
    auto firstLevels = [](const testsupport::ProgramResult& run) {
        EXPECT_EQ(run.exitCode, 0) << run.out;
        const auto dump = nlohmann::json::parse(run.out.substr(run.out.rfind("\n{") + 1));
        EXPECT_EQ(dump["view"], "map");
        std::string seen;
        for (int i = 0; i < 4; ++i) {
            const auto& level = dump["map"]["worlds"][0]["levels"][i];
            seen += level["achieved"] ? 'w' : level["unlocked"] ? 'o' : '-';
        }
        return seen;
    };
    EXPECT_EQ(firstLevels(RunTamo(plainStart)), "o---");
    for (const char* level : {"0_0", "0_1"}) {
        const auto won =
            RunTamo("--headless --bot --seed 1 --dump --level " + std::string(level) + " --save-dir " + saves.string());
        ASSERT_EQ(nlohmann::json::parse(won.out.substr(won.out.rfind("{\"level\"")))["result"], "won") << level;
    }
    EXPECT_EQ(firstLevels(RunTamo(plainStart)), "wwo-");
}

// A file named on the command line is read only when it is a regular file of at most 8 MB: a
// device or a FIFO would be read or waited on for ever, and a huge file would fill memory.
TEST(RunnerTest, OnlyRegularFilesOfAtMostEightMegabytesAreRead) {
    const std::filesystem::path dir = testing::TempDir() + "/tamo-runner-files";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = (dir / "big.json").string();
    std::ofstream(big).close();
    std::filesystem::resize_file(big, 8u * 1024u * 1024u + 1u);
    const std::string level = kFixtures + "small.level.json", segments = kFixtures + "small.segments.json",
                      record = kFixtures + "small.record.json", missing = (dir / "missing.json").string();
    struct Case {
        std::string arguments;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {LevelFromFiles("/dev/zero", segments, record), 1, "level file /dev/zero is not a regular file"},
        {LevelFromFiles(fifo, segments, record), 1, "level file " + fifo + " is not a regular file"},
        {LevelFromFiles(big, segments, record), 1, "level file " + big + " is larger than 8 MB"},
        {LevelFromFiles(level, dir.string(), record), 1, "segment file " + dir.string() + " is not a regular file"},
        {LevelFromFiles(level, segments, fifo), 1, "level record " + fifo + " is not a regular file"},
        {LevelFromFiles(level, segments, big), 1, "level record " + big + " is larger than 8 MB"},
        {LevelFromFiles(level, segments, missing), 1, "level record " + missing + " does not exist"},
        {SmallLevel() + " --script /dev/zero", 2, "script /dev/zero is not a regular file"},
        {SmallLevel() + " --script " + fifo, 2, "script " + fifo + " is not a regular file"},
        {SmallLevel() + " --script - < " + big, 2, "the script on standard input is larger than 8 MB"},
    };
    for (const Case& c : cases) {
        const auto result = RunTamo(c.arguments, true);
        EXPECT_EQ(result.exitCode, c.status) << c.arguments;
        EXPECT_EQ(result.out, "tamo: " + c.message + "\n") << c.arguments;
    }
    std::filesystem::remove_all(dir);
}

#ifdef TAMO_LATE_LIBRARIES_BUILD
// A headless game opens no window, font or audio device, so it never loads SDL2 or SDL_ttf
// (and the sixty libraries below them); a script that presses a key by its SDL name does.
TEST(RunnerTest, AHeadlessGameLoadsTheWindowLibrariesOnlyWhenItCallsThem) {
    struct Case {
        const char* script;
        bool loads;
    };
    for (const Case& c : {Case{"settle\nwait 1\n", false}, Case{"key Escape\nsettle\n", true}}) {
        const std::string script = WriteScript("late-libraries.txt", c.script);
        const auto run = testsupport::RunCommand(
            "LD_DEBUG=files " + std::string(TAMO_BINARY) + " " + SmallLevel() + " --script " + script, true);
        EXPECT_EQ(run.exitCode, 0) << run.out;
        EXPECT_EQ(run.out.find("libSDL2-2.0.so") != std::string::npos, c.loads) << c.script;
        EXPECT_EQ(run.out.find("libSDL2_ttf") != std::string::npos, c.loads) << c.script;
    }
}
#endif
