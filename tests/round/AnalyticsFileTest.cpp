// The analytics file in the player's state folder: each event a JSON line with its value names,
// rotated at its cap, nothing at all while recording is off, and the old file beside the saves
// taken in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/World.h"
#include "round/Analytics.h"
#include "support/Files.h"
#include "support/ScopedEnv.h"

namespace {

namespace fs = std::filesystem;

// Sends events through Analytics and reads the resulting files back from disk. The fixture owns a
// world and a temporary folder for each test, and points Analytics at that folder before the test
// body runs. Tests then send events, change the cap or the recording switch, or adopt another
// file, and compare the parsed lines. The folder test at the end stands apart: it needs no world
// and only works out a path from the environment.
class AnalyticsFile : public testing::Test {
protected:
    // Events are appended, so lines left by a killed run would upset the counts; the folder is
    // emptied before use as well as after.
    AnalyticsFile() {
        fs::remove_all(dir_);
        Analytics::SetDirectory(dir_.string());
    }
    ~AnalyticsFile() override { fs::remove_all(dir_); }

    std::vector<nlohmann::json> Lines(std::string_view file = Analytics::kFileName) const {
        std::vector<nlohmann::json> lines;
        std::istringstream in(test_support::ReadBytes(dir_ / file));
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    platform::World world_;
    // The test's name in the path keeps tests run side by side from deleting each other's files.
    // It can be asked for here because googletest builds the fixture while its test is the current
    // one.
    fs::path dir_ = fs::path(testing::TempDir()) /
                    ("tamo-analytics-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
};

TEST_F(AnalyticsFile, EachEventIsALineWithItsValueNames) {
    Analytics::CustomEvent(
        Analytics::Event::LevelWin,
        {{"level", 3}, {"world", 0}, {"level_iD", 4}, {"time-taken", 12.5f}, {"shuffles", 1}, {"NumberOfSwipes", 9}});
    Analytics::CustomEvent(Analytics::Event::StartLevel, {{"level", 4}, {"world", 0}, {"level_iD", 5}});
    // Parsed values are compared, so spacing does not matter, and 12.5 has an exact binary form,
    // so no rounding comes between the float sent and the number read.
    EXPECT_EQ(Lines(),
              (std::vector<nlohmann::json>{
                  nlohmann::json::parse(R"({"event":"LevelWin","values":{"level":3,"world":0,"level_iD":4,
                               "time-taken":12.5,"shuffles":1,"NumberOfSwipes":9}})"),
                  nlohmann::json::parse(R"({"event":"StartLevel","values":{"level":4,"world":0,"level_iD":5}})")}));
}

TEST_F(AnalyticsFile, TheFileIsRotatedBeforeItPassesItsCap) {
    // Every level sent below has one digit, so each line is as long as this sample, newline
    // included, and exactly three fill the cap.
    const std::string line = Analytics::EventLine(Analytics::Event::GameFailure03, {{"level", 7}}) + "\n";
    Analytics::SetCapBytes(line.size() * 3);
    for (int i = 0; i < 7; ++i) Analytics::CustomEvent(Analytics::Event::GameFailure03, {{"level", i}});
    // Seven lines, three to a file: the newest one alone, the three before it in the older file.
    EXPECT_LE(fs::file_size(dir_ / Analytics::kFileName), line.size() * 3);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0]["values"]["level"], 6);
    const auto older = Lines(Analytics::kOlderFileName);
    // Levels 0 to 2 were rotated out first, then 3 to 5 took their place; a count of 3 shows that
    // the older file is replaced, not added to.
    ASSERT_EQ(older.size(), 3u);
    EXPECT_EQ(older[0]["values"]["level"], 3);
}

TEST_F(AnalyticsFile, WithRecordingOffNothingIsWrittenOrSent) {
    const auto& sent = world_.Get<Analytics::Service>().sinks().Recording().Requests();
    Analytics::SetRecording(false);
    Analytics::CustomEvent(Analytics::Event::StartLevel, {{"level", 0}, {"world", 0}, {"level_iD", 1}});
    EXPECT_FALSE(fs::exists(dir_ / Analytics::kFileName));
    EXPECT_TRUE(sent.empty());
    Analytics::SetRecording(true);
    Analytics::CustomEvent(Analytics::Event::StartLevel, {{"level", 0}, {"world", 0}, {"level_iD", 1}});
    // One line, not two: the event sent while recording was off is dropped, not held back for
    // later.
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(AnalyticsFile, TheOldFileBesideTheSavesMovesToTheEndOfTheStateFile) {
    const fs::path saves = dir_ / "saves";
    fs::create_directories(saves);
    // The state file needs a line of its own first, so that the adopted one can be seen to land
    // after it.
    Analytics::CustomEvent(Analytics::Event::GameFailure03, {{"level", 1}});
    test_support::WriteBytes(saves / Analytics::kFileName,
                             Analytics::EventLine(Analytics::Event::GameFailure03, {{"level", 2}}) + "\n");
    Analytics::AdoptOldFile(saves.string());
    EXPECT_FALSE(fs::exists(saves / Analytics::kFileName));
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["values"]["level"], 2);
}

// The inner block ends the first override before the same variable is overridden again; without
// XDG_STATE_HOME the path is built from HOME.
TEST(AnalyticsFolder, IsTheStateFolderOrTheHomesLocalState) {
    {
        test_support::ScopedEnv state("XDG_STATE_HOME", "/tmp/somewhere");
        EXPECT_EQ(Analytics::StateDirectory(), "/tmp/somewhere/tamo");
    }
    test_support::ScopedEnv state("XDG_STATE_HOME", nullptr);
    test_support::ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(Analytics::StateDirectory(), "/home/player/.local/state/tamo");
}

}  // namespace
