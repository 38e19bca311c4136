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

// Without a display SDL still makes windows nobody sees: a game to play says there is no
// display and stops, while a picture, which nobody has to see being made, is still taken.
TEST(ScreenshotTest, WithoutADisplayAGameStopsAndSaysWhyWhileAPictureIsStillTaken) {
    const std::filesystem::path folder = testing::TempDir() + "/tamo-no-display";
    std::filesystem::remove_all(folder);
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ";
    const std::string saves = " --save-dir " + (folder / "save").string();

    // Where a graphics device is at hand SDL may show the game on the console itself.
    if (!std::filesystem::exists("/dev/dri")) {
        const auto game = testsupport::RunCommand(noDisplay + TAMO_BINARY + " --level 0_4 --frames 5" + saves, true);
        EXPECT_EQ(game.exitCode, 1) << game.out;
        EXPECT_NE(game.out.find("no window could be opened (is there a display?)"), std::string::npos) << game.out;
    }

    const std::filesystem::path shot = folder / "shot.png";
    const auto picture = testsupport::RunCommand(
        noDisplay + TAMO_BINARY + " --level 0_4 --frames 5" + saves + " --screenshot " + shot.string(), true);
    ASSERT_EQ(picture.exitCode, 0) << picture.out;
    EXPECT_GT(std::filesystem::file_size(shot), 0u);
    std::filesystem::remove_all(folder);
}
