// A window game recorded as a replay and played back: headless, the replay reaches the dump the
// window game ended on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/RunProgram.h"

namespace {

// A window game recorded by a script: what it plays, lines its replay must hold, and a part of
// the dump it must end on.
struct RecordedGame {
    const char* name;
    const char* level;  // --level, or "" for the whole game from its first scene
    const char* script;
    std::vector<const char*> lines;
    const char* dumped;
};

const RecordedGame kGames[] = {
    // A throw, a capturing trace (the level's first target is a dash), and the menu opened and
    // closed by key, so pointer samples and keys are both in the replay.
    {"pointer and keys",
     "0_4",
     "settle\ntap 2 1\nsettle\ntrace 1,1 2,1\nsettle\nkey Escape\nframes 10\nkey Escape\nsettle\n",
     {"# level 0_4\n", "# seed ", "# window 1280x720\n", "input key down Escape\n", " touch\n"},
     "\"captures\":1"},
    // Level 0_2's first two red seeds captured with the stick and a held button, then a throw: the
    // pad's kind, its stick and its buttons are all in the replay.
    {"stick and pad",
     "0_2",
     "connect pad ps\nsettle\nstick 0 -1 0.1\nstick 0 -1 0.1\npad dpleft\npaddown a\nstick 1 0 0.1\npadup a\n"
     "settle\nstick 0 1 0.1\npad a\nsettle\n",
     {"# level 0_2\n", "input connect pad ps\n", "input stick left y -1\n", "input stick left x 1\n",
      "input stick left x 0\n", "input pad down a\n", "input pad up dpleft\n"},
     "\"captures\":1"},
    // The whole game: the story tapped away, world 0 opened on the map and its first level.
    {"whole game",
     "",
     "frames 30\ninput pointer 640 360 down 0 touch\nframes 3\ninput pointer 640 360 up 0 touch\n"
     "scene GameScene\nidle\nclick WorldButton0\nidle\nclick WorldButton0\nidle\nsettle\n",
     {"# level game\n", "input pointer 640 360 down 0 touch\n"},
     "{\"level\":\"0_0\""},
};

class ReplayRunTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ =
            std::filesystem::temp_directory_path() / ("tamo-replay-" + std::to_string(::getpid()) + "-" +
                                                      testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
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
    for (const RecordedGame& game : kGames) {
        SCOPED_TRACE(game.name);
        std::ofstream(File("script.txt"), std::ios::trunc) << game.script;
        const std::string level = *game.level != 0 ? std::string("--level ") + game.level + " " : "";
        const auto windowed = testsupport::RunTamo(level + "--language en --script " + File("script.txt") +
                                                   " --record " + File("game.txt") + " --dump" + Saves("window"));
        ASSERT_EQ(windowed.exitCode, 0) << windowed.out;
        const std::string replay = Read(File("game.txt"));
        for (const char* line : game.lines)
            EXPECT_NE(replay.find(line), std::string::npos) << line << " missing from\n" << replay;

        const auto headless =
            testsupport::RunTamo("--headless --language en --replay " + File("game.txt") + " --dump" + Saves("head"));
        ASSERT_EQ(headless.exitCode, 0) << headless.out;
        const std::string dump = LastLine(windowed.out);
        EXPECT_NE(dump.find(game.dumped), std::string::npos) << dump;
        EXPECT_EQ(LastLine(headless.out), dump);
        std::filesystem::remove_all(folder_ / "window");
        std::filesystem::remove_all(folder_ / "head");
    }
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
        {"# level 0_1\n# seed 4\n# window 1280x720\nat 2\ninput stick left z 0.5\n", "", "script line 5: input stick"},
        {"# level 0_1\n# seed 4\n# window 1280x720\ninput connect pad gamecube\n", "", "script line 4: input connect"},
    };
    for (const Case& c : cases) {
        std::ofstream(File("bad.txt"), std::ios::trunc) << c.text;
        const auto run = testsupport::RunTamo("--headless --replay " + File("bad.txt") + c.extra + Saves("bad"), true);
        EXPECT_EQ(run.exitCode, 2) << c.text;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << c.text << run.out;
    }
}

// A pad's press and release that came in one frame are both heard again, as the game heard them:
// the cursor (on cell 21 of level 0_2) steps left once either way.
TEST_F(ReplayRunTest, APadPressAndReleaseHeardInOneFrameAreBothReplayed) {
    const std::pair<const char*, const char*> cases[] = {
        {"input pad down dpleft\ninput pad up dpleft\n", "\"cursor\":20,"},
        {"input pad down dpleft\nat 231\ninput pad up dpleft\n", "\"cursor\":20,"},
        {"", "\"cursor\":21,"},
    };
    int run = 0;
    for (auto [presses, cursor] : cases) {
        std::ofstream(File("pad.txt"), std::ios::trunc)
            << "# level 0_2\n# seed 1\n# window 1280x720\nat 4\ninput connect pad xbox\nat 230\n"
            << presses << "at 300\n";
        const auto replay = testsupport::RunTamo("--headless --replay " + File("pad.txt") + " --dump" +
                                                 Saves("pad-" + std::to_string(++run)));
        ASSERT_EQ(replay.exitCode, 0) << presses << replay.out;
        EXPECT_NE(LastLine(replay.out).find(cursor), std::string::npos) << presses << LastLine(replay.out);
    }
}
