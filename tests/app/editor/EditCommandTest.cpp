// `tamo edit` as a designer runs it: a level made by a script is saved, passes `levels check`, and
// is played by the bot from its own files; a bad script stops at its line and leaves the data be.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

#include "support/Files.h"
#include "support/RunProgram.h"
#include "support/ScratchSaves.h"

namespace {

namespace fs = std::filesystem;

// A copy of the game's data to edit.
class EditCommand : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so a level saved by one test never
    // reaches the next. The root folder has to exist before the copy, because a recursive copy
    // makes the target folder itself but not its missing parents.
    EditCommand() : scratch_("tamo-edit") {
        fs::create_directories(root());
        fs::copy(TAMO_DATA_DIR, data(), fs::copy_options::recursive);
    }
    fs::path root() const { return scratch_.folder(); }
    fs::path data() const { return root() / "data"; }
    // The file that `edit 4_7` writes on a save; the bad scripts compare its bytes before and
    // after.
    fs::path levelFile() const { return data() / "GridLevels" / "World4" / "Level_4_7.json"; }

    // The script lies beside the data folder and not in it, so the data holds nothing but what the
    // edit itself put there. `more` is joined straight onto the command line and must therefore
    // begin with a space.
    testsupport::ProgramResult Edit(const std::string& script, const std::string& more = "") {
        test_support::WriteBytes(root() / "edit.txt", script);
        return testsupport::RunTamo(
            "edit 4_7 --data-dir " + data().string() + " --script " + (root() / "edit.txt").string() + more, true);
    }

private:
    test_support::ScratchSaves scratch_;
};

// The level goes through four runs of the program: the edit, the check of the whole data folder,
// the bot on the saved level, and a game from the exported files. A later run can only agree with
// the first if the save and the export wrote the level that was edited.
TEST_F(EditCommand, AScriptedLevelIsSavedPassesTheCheckAndIsPlayedFromItsFiles) {
    const fs::path out = root() / "out";
    // `check` and `bot` stand before `save`, so both speak of the level still in memory. The bot's
    // win count can then be held against the one the saved files give.
    const auto edit = Edit(
        "size 6 6\nclear\ncell 0 0 glass2\nseed 0 0 blue\ncell 5 2 block\nsegment 0 1 1\n"
        "moves 12\ntarget red 4\ntarget blue 4\ntarget purple 0\ncolour purple off\n"
        "check\nbot 4\nsave\nexport " +
        (out / "level.json").string() + " " + (out / "segments.json").string() + " " + (out / "record.json").string() +
        "\n");
    ASSERT_EQ(edit.exitCode, 0) << edit.out;
    EXPECT_NE(edit.out.find("check: level 4_7 is sound"), std::string::npos) << edit.out;
    EXPECT_NE(edit.out.find("saved level 4_7"), std::string::npos) << edit.out;
    // One digit is enough, as four games give 0 to 4 wins. The match points into edit.out, which
    // must stay alive and unchanged until won[1] is read below.
    std::smatch won;
    ASSERT_TRUE(std::regex_search(edit.out, won, std::regex("bot: 4 games of 4_7 \\(seed 1\\): won (\\d) of 4")))
        << edit.out;

    // Run without a level, the check reads every file and record, so the new level must also agree
    // with its entry in levels.json.
    const auto check = testsupport::RunTamo("levels check --data-dir " + data().string(), true);
    EXPECT_EQ(check.exitCode, 0) << check.out;
    // The editor's games are the ones `levels bot` plays on the saved level.
    const auto bot =
        testsupport::RunTamo("levels bot --level 4_7 --runs 4 --seed 1 --json --data-dir " + data().string(), false);
    ASSERT_EQ(bot.exitCode, 0) << bot.out;
    // Both sides play four games from seed 1, so the same level must give the same number of wins.
    EXPECT_NE(bot.out.find("\"wins\":" + won[1].str()), std::string::npos) << bot.out;

    // No data folder is named here: the board, the segments and the record come from the three
    // exported files.
    const auto play =
        testsupport::RunTamo("--headless --bot --seed 1 --report --save-dir " + (root() / "saves").string() +
                                 " --level-file " + (out / "level.json").string() + " --segment-file " +
                                 (out / "segments.json").string() + " --level-record " + (out / "record.json").string(),
                             false);
    ASSERT_EQ(play.exitCode, 0) << play.out;
    // Won and lost both pass, since the point is that a 6 × 6 board reached the game and was
    // played to an end. The dot matches no line break, so size and result must stand on one line
    // of the report.
    EXPECT_TRUE(std::regex_search(play.out, std::regex("\"rows\":6,\"cols\":6,.*\"result\":\"(won|lost)\"")))
        << play.out;
}

// The cases share one data folder, so the bytes read before the loop hold for all of them.
TEST_F(EditCommand, ABadScriptStopsAtItsLineAndSavesNothing) {
    struct Case {
        const char* script;
        int exitCode;
        const char* message;
    };
    // Exit code 2 goes with a line that cannot be read as a command, 1 with a readable edit that
    // the level refuses. In the first case `save` comes before the unknown command and would write
    // a 3 × 3 level if lines ran as they were read, so the whole script has to be read before its
    // first line runs.
    const Case cases[] = {
        {"size 3 3\nsave\nfrobnicate\n", 2, "line 3: frobnicate is no command"},
        {"size 3 3\ncell 0 0 lava\nsave\n", 2, "line 2: cell 'lava' is no cell state"},
        {"moves\nsave\n", 2, "line 1: moves takes N"},
        {"seed 0 0 pink\nsave\n", 2, "'pink' is no colour"},
        {"size 9 9\nsave\n", 1, "edit script line 1: a board is 2 to 8 rows and columns, not 9 × 9"},
        {"clear\ncell 2 2 block\nseed 2 2 red\nsave\n", 1,
         "edit script line 3: a block cell (row 2, column 2) cannot hold a seed"},
    };
    const std::string before = test_support::ReadBytes(levelFile());
    const std::string records = test_support::ReadBytes(data() / "levels.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const auto run = Edit(c.script);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
        EXPECT_EQ(test_support::ReadBytes(levelFile()), before);
        EXPECT_EQ(test_support::ReadBytes(data() / "levels.json"), records);
    }
    // World 9 lies outside 0 to 7, and the argument is refused without a script being given.
    const auto badLevel = testsupport::RunTamo("edit 9_1 --data-dir " + data().string(), true);
    EXPECT_EQ(badLevel.exitCode, 2);
    EXPECT_NE(badLevel.out.find("edit takes W_L (both 0 to 7), not '9_1'"), std::string::npos) << badLevel.out;
}

TEST_F(EditCommand, TheWindowDrawsTheEditorIntoAScreenshot) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (run under xvfb-run)";
    const fs::path shot = root() / "editor.png";
    const auto run = Edit("cell 3 3 bubble\n", " --screenshot " + shot.string());
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::string png = test_support::ReadBytes(shot);
    // The signature takes 8 bytes, the first chunk's length and name 8 more, then width and height
    // 4 each: 24 bytes, so the reads at 16 and 20 below stay inside the string.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // The width and height in the header: the editor's 1280 × 720 window.
    const auto number = [&](std::size_t at) {
        // The four bytes stand highest first. Each goes through unsigned char because plain char
        // may be signed: 720 is stored as 0, 0, 2, 208, giving 2 × 256 + 208, but a signed 208
        // would be -48 and its sign bits would swamp the rest.
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(number(16), 1280);
    EXPECT_EQ(number(20), 720);
}

}  // namespace
