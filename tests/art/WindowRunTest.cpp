// The game in a window, run as a player's machine runs it: a scripted throw and trace on a
// level, then its screenshot and its dump.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <unistd.h>

#include "ArtScene.h"
#include "platform/render/PngDecode.h"
#include "support/RunProgram.h"

namespace {

// Throw the red seed in hand onto the red one in column 1, then trace the two: the level's
// first target is a dash.
constexpr const char* kScript =
    "settle\n"
    "tap 2 1\n"
    "settle\n"
    "trace 1,1 2,1\n"
    "settle\n";
constexpr const char* kLevel = "--level 0_4 --seed 1";

class WindowRunTest : public testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (run under xvfb-run)";
        folder_ =
            std::filesystem::temp_directory_path() / ("tamo-window-" + std::to_string(::getpid()) + "-" +
                                                      testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "script.txt") << kScript;
    }
    void TearDown() override {
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    std::string Arguments(const std::string& extra) const {
        return std::string(kLevel) + " --script " + (folder_ / "script.txt").string() + " --save-dir " +
               (folder_ / "save").string() + " --dump " + extra;
    }
    std::filesystem::path folder_;
};

std::string LastLine(const std::string& text) {
    const auto end = text.find_last_not_of('\n');
    if (end == std::string::npos) return {};
    const auto start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1,
                       end - (start == std::string::npos ? 0 : start + 1) + 1);
}

}  // namespace

TEST_F(WindowRunTest, HeadlessAndWindowedRunsOfOneScriptEndInTheSameDump) {
    const auto headless = testsupport::RunTamo("--headless " + Arguments(""));
    const auto windowed = testsupport::RunTamo(Arguments("--screenshot " + (folder_ / "shot.png").string()));
    ASSERT_EQ(headless.exitCode, 0) << headless.out;
    ASSERT_EQ(windowed.exitCode, 0) << windowed.out;
    const std::string dump = LastLine(headless.out);
    EXPECT_NE(dump.find("\"captures\":1"), std::string::npos) << "the scripted trace did not capture: " << dump;
    EXPECT_EQ(LastLine(windowed.out), dump);
}

TEST_F(WindowRunTest, ScreenshotAfterAThrowAndATraceShowsTheBoardAndItsSeeds) {
    const std::string shot = (folder_ / "shot.png").string();
    const auto run = testsupport::RunTamo(Arguments("--screenshot " + shot));
    ASSERT_EQ(run.exitCode, 0) << run.out;
    std::string error;
    const auto decoded = png_test::Decode(png_test::ReadFile(shot), error);
    ASSERT_TRUE(decoded.has_value()) << error;
    const platform::Image& image = decoded->image;
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);

    // Not blank: a painted scene has thousands of shades.
    std::set<std::uint32_t> shades;
    for (int y = 0; y < image.height; y += 4) {
        for (int x = 0; x < image.width; x += 4) {
            const std::uint8_t* p = image.At(x, y);
            shades.insert((std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2]);
        }
    }
    EXPECT_GT(shades.size(), 500u);

    // Where the two bottom rows are drawn (the same layout in a scene of our own), the seeds
    // show in their colours: red, blue and purple all appear.
    ArtScene layout(0, 4);
    layout.Settle();
    ASSERT_TRUE(layout.UseOffscreen(image.width, image.height));
    layout.Frames(3);
    std::set<int> colours;
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 6; ++col) {
            const auto at = layout.CellPixel(row, col);
            ASSERT_TRUE(at.has_value());
            if (const int colour = SeedColourAround(image, *at, 8); colour >= 0) colours.insert(colour);
        }
    }
    EXPECT_GE(colours.size(), 3u);
}

TEST_F(WindowRunTest, TheBotPlaysInTheWindowTheGameItPlaysHeadless) {
    const std::string run = "--level 0_5 --seed 3 --bot --frames 300 --dump --save-dir ";
    const auto headless = testsupport::RunTamo("--headless " + run + (folder_ / "headless").string());
    const auto windowed =
        testsupport::RunTamo(run + (folder_ / "window").string() + " --screenshot " + (folder_ / "bot.png").string());
    ASSERT_EQ(headless.exitCode, 0) << headless.out;
    ASSERT_EQ(windowed.exitCode, 0) << windowed.out;
    const std::string dump = LastLine(headless.out);
    EXPECT_EQ(dump.find("\"captures\":0"), std::string::npos) << "the bot made no capture: " << dump;
    EXPECT_EQ(LastLine(windowed.out), dump);
}

// A first start in a window asks the player for a language; a headless one, with nobody to
// answer, goes on without asking, so the same clicks find no panel there.
TEST_F(WindowRunTest, OnlyAWindowAsksForALanguageOnTheFirstStart) {
    std::ofstream(folder_ / "choose.txt") << "frames 120\nclick LanguageToggle_de\nidle\nclick LanguageContinue\n";
    const std::string run = "--script " + (folder_ / "choose.txt").string() + " --save-dir ";
    const auto windowed = testsupport::RunTamo(run + (folder_ / "window").string(), true);
    EXPECT_EQ(windowed.exitCode, 0) << windowed.out;
    const auto headless = testsupport::RunTamo("--headless " + run + (folder_ / "headless").string(), true);
    EXPECT_EQ(headless.exitCode, 2) << headless.out;
    EXPECT_NE(headless.out.find("LanguageToggle_de"), std::string::npos) << headless.out;
}
