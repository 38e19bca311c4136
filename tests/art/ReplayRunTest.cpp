// A window game recorded as a replay and played back: headless, the replay reaches the dump the
// window game ended on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "support/RunProgram.h"

namespace {

// A throw, a capturing trace (the level's first target is a dash), and the menu opened and
// closed by key, so pointer samples and keys are both in the replay.
constexpr const char* kScript =
    "settle\n"
    "tap 2 1\n"
    "settle\n"
    "trace 1,1 2,1\n"
    "settle\n"
    "key Escape\n"
    "frames 10\n"
    "key Escape\n"
    "settle\n";

class ReplayRunTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ =
            std::filesystem::temp_directory_path() / ("tamo-replay-" + std::to_string(::getpid()) + "-" +
                                                      testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "script.txt") << kScript;
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::string Saves(const std::string& name) const { return " --save-dir " + (folder_ / name).string(); }
    std::string File(const std::string& name) const { return (folder_ / name).string(); }
    std::filesystem::path folder_;
};

std::string LastLine(const std::string& text) {
    const auto end = text.find_last_not_of('\n');
    if (end == std::string::npos) return {};
    const auto start = text.rfind('\n', end);
    const std::size_t from = start == std::string::npos ? 0 : start + 1;
    return text.substr(from, end - from + 1);
}

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST_F(ReplayRunTest, ARecordedWindowGameReplaysHeadlessToTheSameDump) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (run under xvfb-run)";
    const auto windowed = testsupport::RunTamo("--level 0_4 --script " + File("script.txt") + " --record " +
                                               File("game.txt") + " --dump" + Saves("window"));
    ASSERT_EQ(windowed.exitCode, 0) << windowed.out;
    const std::string replay = Read(File("game.txt"));
    for (const char* line : {"# level 0_4\n", "# seed ", "# window 1280x720\n", "input key down Escape\n", " touch\n"})
        EXPECT_NE(replay.find(line), std::string::npos) << line << " missing from\n" << replay;

    const auto headless = testsupport::RunTamo("--headless --replay " + File("game.txt") + " --dump" + Saves("head"));
    ASSERT_EQ(headless.exitCode, 0) << headless.out;
    const std::string dump = LastLine(windowed.out);
    EXPECT_NE(dump.find("\"captures\":1"), std::string::npos) << dump;
    EXPECT_EQ(LastLine(headless.out), dump);
}

TEST_F(ReplayRunTest, AReplayThatCannotSayWhereItStartsIsRefused) {
    struct Case {
        const char* text;
        const char* extra;
        const char* message;
    };
    const Case cases[] = {
        {"at 3\n", "", "a replay starts with comment lines"},
        {"# level 0_1\n# seed x\n# window 1280x720\n", "", "a replay starts with comment lines"},
        {"# level 0_1\n# seed 4\n# window 10x10\n", "", "window size"},
        {"# level 0_1\n# seed 4\n# window 1280x720\n", " --seed 5", "leave out"},
        {"# level 0_1\n# seed 4\n# window 1280x720\ninput pointer 1 2 sideways 1 touch\n", "", "script line 4"},
    };
    for (const Case& c : cases) {
        std::ofstream(File("bad.txt"), std::ios::trunc) << c.text;
        const auto run = testsupport::RunTamo("--headless --replay " + File("bad.txt") + c.extra + Saves("bad"), true);
        EXPECT_EQ(run.exitCode, 2) << c.text;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << c.text << run.out;
    }
}
