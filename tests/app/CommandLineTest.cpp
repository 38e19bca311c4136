/*
 * Runs the program with whole command lines and checks its exit status and output. The tests
 * expect 0 for a finished run, 1 for a data folder that cannot be used and 2 for arguments that
 * are refused. Those that look for messages pass true as RunTamo's second argument, while those
 * that parse the output as JSON leave it out.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"

using testsupport::RunTamo;

TEST(CommandLineTest, HeadlessFramesReportFramesAndGameTime) {
    const auto result = RunTamo("--headless --frames 600 --save-dir " + testing::TempDir() + "/tamo-frames-save");
    // Stops the test here on a failure, because parsing output that is not JSON would throw and
    // hide the real cause.
    ASSERT_EQ(result.exitCode, 0);
    const auto json = nlohmann::json::parse(result.out);
    EXPECT_EQ(json["frames"], 600);
    // 600 frames in 10 s is 60 frames to the second. One frame is about 0.0167 s, so the tolerance
    // forgives rounding but not a frame too many or too few.
    EXPECT_NEAR(json["time"].get<double>(), 10.0, 0.001);
}

TEST(CommandLineTest, BadValuesAndUnknownOptionsExitWithStatusTwoAndSayWhy) {
    struct Case {
        const char* arguments;
        const char* message;
    };
    // Several cases sit just past a limit: -1 frames, 0 seconds, world 8 where 7 is the last, 9
    // rows where 8 are allowed. Each message is only a part of the expected output.
    const Case cases[] = {
        {"--headless --frames x", "--frames: needs a whole number of frames"},
        {"--headless --frames -1", "--frames: needs a whole number of frames"},
        {"--headless --no-such-option", "--no-such-option"},
        {"--headless --log loud", "--log: needs debug, info, warning or error, not 'loud'"},
        // An empty folder would quietly stand for the player's own saves or the built-in data.
        {"--headless --save-dir ''", "--save-dir: needs a folder, not an empty value"},
        {"--headless --data-dir ''", "--data-dir: needs a folder, not an empty value"},
        {"save dump --save-dir ''", "--save-dir: needs a folder, not an empty value"},
        {"levels check --data-dir ''", "--data-dir: needs a folder, not an empty value"},
        {"levels bot --data-dir ''", "--data-dir: needs a folder, not an empty value"},
        // Either would lift the cap on game time.
        {"--headless --max-seconds nan", "--max-seconds: needs a number of seconds above 0, not 'nan'"},
        {"--headless --max-seconds inf", "--max-seconds: needs a number of seconds above 0, not 'inf'"},
        {"--headless --max-seconds 0", "--max-seconds: needs a number of seconds above 0, not '0'"},
        {"levels bot --max-seconds nan", "--max-seconds: needs a number of seconds above 0, not 'nan'"},
        {"levels generate --level 8_0", "--level takes W_L (both 0 to 7), not '8_0'"},
        {"levels generate --level 1_0 --size 7", "--size takes RxC (rows x columns), not '7'"},
        {"levels generate --level 1_0 --size 9x6", "--size takes 2x2 to 8x8"},
        {"levels generate --level 1_0 --cells Foo=1", "--cells: \"Foo\" is no cell state"},
        {"levels plot --out curve.png", "--csv is required"},
    };
    for (const Case& c : cases) {
        const auto result = RunTamo(c.arguments, true);
        // EXPECT and not ASSERT, so one wrong case does not keep the later ones from running; the
        // arguments printed tell which it was.
        EXPECT_EQ(result.exitCode, 2) << c.arguments;
        EXPECT_NE(result.out.find(c.message), std::string::npos) << result.out;
    }
}

// A data folder the game cannot play from is named in one line, before anything else is tried.
TEST(CommandLineTest, AMissingOrIncompleteDataFolderIsNamedFirstAndAlone) {
    const std::filesystem::path root = testing::TempDir() + "/tamo-data-folders";
    // Clears what an earlier run left, since "missing" must not exist and the other two must each
    // lack one part. It does no harm when there is nothing to remove.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "no-anim");
    // Empty JSON is enough, as the missing anim folder is expected to stop the run. The unnamed
    // stream closes at the end of this statement, so the file is written before the program
    // starts.
    std::ofstream(root / "no-anim" / "levels.json") << "{}";
    std::filesystem::create_directories(root / "no-levels" / "anim");
    const std::string save = " --save-dir " + (root / "save").string();
    struct Case {
        std::string arguments;
        std::string folder;
        std::string fault;
    };
    // The same kind of line is expected from a game with a level, a game without one and the
    // levels bot command.
    const Case cases[] = {
        {"--headless --level 0_0" + save, "missing", "is missing"},
        {"--headless" + save, "missing", "is missing"},
        {"--headless --level 0_0" + save, "no-levels", "is incomplete: it has no levels.json"},
        {"--headless --level 0_0" + save, "no-anim", "is incomplete: it has no anim folder"},
        {"levels bot --level 0_0", "missing", "is missing"},
    };
    for (const Case& c : cases) {
        const std::string folder = (root / c.folder).string();
        const auto result = RunTamo(c.arguments + " --data-dir " + folder, true);
        EXPECT_EQ(result.exitCode, 1) << c.arguments;
        // Compares the whole output, so a second line from anything tried afterwards would fail
        // the test.
        EXPECT_EQ(result.out, "tamo: the data folder " + folder + " " + c.fault + "\n") << c.arguments;
    }
}

TEST(CommandLineTest, TheTerminalShowsDeviceTracesOnlyWithLogDebug) {
    // Both runs share these arguments, with a fixed seed and the bot playing, so --log debug is
    // the only difference between the command lines.
    const std::string game =
        "--headless --level 0_5 --bot --seed 7 --report --save-dir " + testing::TempDir() + "/tamo-log-save";
    const char* traces[] = {"sound: ", "vibration: ", "analytics: "};
    const auto quiet = RunTamo(game, true);
    ASSERT_EQ(quiet.exitCode, 0) << quiet.out;
    for (const char* trace : traces) EXPECT_EQ(quiet.out.find(trace), std::string::npos) << trace;
    const auto traced = RunTamo(game + " --log debug", true);
    ASSERT_EQ(traced.exitCode, 0);
    // Gives the quiet half its meaning: a game that never traced at all would pass that half too.
    for (const char* trace : traces) EXPECT_NE(traced.out.find(trace), std::string::npos) << trace;
}

TEST(CommandLineTest, SaveDumpOfAnEmptySaveFolderShowsBothStoresAndTheAchievementsEmpty) {
    const auto dir = testing::TempDir() + "/tamo-empty-save";
    const auto result = RunTamo("save dump --save-dir " + dir);
    ASSERT_EQ(result.exitCode, 0);
    // The comparison is exact: all three keys must be there though nothing is saved, and any
    // further key or entry fails. The outer braces make a JSON object because each inner list is a
    // pair that begins with a string.
    EXPECT_EQ(nlohmann::json::parse(result.out), (nlohmann::json{{"legacy", nlohmann::json::object()},
                                                                 {"store", nlohmann::json::object()},
                                                                 {"achievements", nlohmann::json::object()}}));
}
