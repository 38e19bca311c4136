#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"

using testsupport::RunTamo;

TEST(CommandLineTest, HeadlessFramesReportFramesAndGameTime) {
    const auto result = RunTamo("--headless --frames 600");
    ASSERT_EQ(result.exitCode, 0);
    const auto json = nlohmann::json::parse(result.out);
    EXPECT_EQ(json["frames"], 600);
    EXPECT_NEAR(json["time"].get<double>(), 10.0, 0.001);
}

TEST(CommandLineTest, BadValuesAndUnknownOptionsExitWithStatusTwoAndSayWhy) {
    struct Case {
        const char* arguments;
        const char* message;
    };
    const Case cases[] = {
        {"--headless --frames x", "--frames: needs a whole number of frames"},
        {"--headless --frames -1", "--frames: needs a whole number of frames"},
        {"--headless --no-such-option", "--no-such-option"},
        {"--headless --log loud", "--log: needs debug, info, warning or error, not 'loud'"},
    };
    for (const Case& c : cases) {
        const auto result = RunTamo(c.arguments, true);
        EXPECT_EQ(result.exitCode, 2) << c.arguments;
        EXPECT_NE(result.out.find(c.message), std::string::npos) << result.out;
    }
}

TEST(CommandLineTest, TheTerminalShowsDeviceTracesOnlyWithLogDebug) {
    const std::string game =
        "--headless --level 0_5 --bot --seed 7 --report --save-dir " + testing::TempDir() + "/tamo-log-save";
    const char* traces[] = {"sound: ", "vibration: ", "analytics: "};
    const auto quiet = RunTamo(game, true);
    ASSERT_EQ(quiet.exitCode, 0) << quiet.out;
    for (const char* trace : traces) EXPECT_EQ(quiet.out.find(trace), std::string::npos) << trace;
    const auto traced = RunTamo(game + " --log debug", true);
    ASSERT_EQ(traced.exitCode, 0);
    for (const char* trace : traces) EXPECT_NE(traced.out.find(trace), std::string::npos) << trace;
}

TEST(CommandLineTest, SaveDumpOfAnEmptySaveFolderShowsBothStoresEmpty) {
    const auto dir = testing::TempDir() + "/tamo-empty-save";
    const auto result = RunTamo("save dump --save-dir " + dir);
    ASSERT_EQ(result.exitCode, 0);
    EXPECT_EQ(nlohmann::json::parse(result.out),
              (nlohmann::json{{"legacy", nlohmann::json::object()}, {"store", nlohmann::json::object()}}));
}
