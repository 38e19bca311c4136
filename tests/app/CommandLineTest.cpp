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
    };
    for (const Case& c : cases) {
        const auto result = RunTamo(c.arguments, true);
        EXPECT_EQ(result.exitCode, 2) << c.arguments;
        EXPECT_NE(result.out.find(c.message), std::string::npos) << result.out;
    }
}

TEST(CommandLineTest, SaveDumpOfAnEmptySaveFolderShowsBothStoresEmpty) {
    const auto dir = testing::TempDir() + "/tamo-empty-save";
    const auto result = RunTamo("save dump --save-dir " + dir);
    ASSERT_EQ(result.exitCode, 0);
    EXPECT_EQ(nlohmann::json::parse(result.out), (nlohmann::json{{"legacy", nlohmann::json::object()},
                                                                 {"store", nlohmann::json::object()}}));
}
