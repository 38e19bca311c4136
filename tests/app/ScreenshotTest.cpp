// A screenshot in a window that is never shown: the run has to end by itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/RunProgram.h"

TEST(ScreenshotTest, WithoutFramesOrAScriptTheShotIsTakenAfterTheDefaultFrames) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (run under xvfb-run)";
    const std::filesystem::path folder = testing::TempDir() + "/tamo-screenshot";
    std::filesystem::remove_all(folder);
    const std::filesystem::path shot = folder / "shot.png";
    const auto run = testsupport::RunTamo(
        "--level 0_4 --seed 1 --save-dir " + (folder / "save").string() + " --screenshot " + shot.string(), true);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    ASSERT_TRUE(std::filesystem::is_regular_file(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 0u);
    std::filesystem::remove_all(folder);
}
