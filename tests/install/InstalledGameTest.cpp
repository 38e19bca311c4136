// The game installed as a package installs it: into a scratch prefix with `cmake --install`,
// then moved elsewhere, so only its own place tells it where its data is.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "support/Files.h"
#include "support/RunProgram.h"

namespace fs = std::filesystem;
using testsupport::RunCommand;

namespace {

const char* const kAppId = "io.github.tamo_game.Tamo";

class InstalledGameTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        // The test name and process id keep cases that run at the same time apart. The folder is
        // emptied first because a process id can come round again.
        root_ = fs::path(testing::TempDir()) / ("tamo-installed-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "elsewhere");
        const fs::path build = fs::path(TAMO_BINARY).parent_path();
        const auto install =
            RunCommand("cmake --install " + build.string() + " --prefix " + (root_ / "first").string(), true);
        // A fatal failure here makes gtest skip the test body but still call TearDown, so no case
        // runs against a half-made install.
        ASSERT_EQ(install.exitCode, 0) << install.out;
        prefix_ = root_ / "moved";
        // Renaming, unlike copying, leaves nothing at the path cmake was given, so a program that
        // still looked there would find no data.
        fs::rename(root_ / "first", prefix_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // The installed program from a folder of its own, without the data folder in the environment.
    testsupport::ProgramResult RunInstalled(const std::string& arguments, bool mergeErrors) const {
        // env -u drops a TAMO_DATA_DIR inherited from the shell that started the tests, which
        // could otherwise point the program at data outside the prefix. The save folder lies in
        // the scratch folder too, so TearDown clears it.
        return RunCommand("cd " + (root_ / "elsewhere").string() + " && env -u TAMO_DATA_DIR " +
                              (prefix_ / "bin" / "tamo").string() + " " + arguments + " --save-dir " +
                              (root_ / "saves").string(),
                          mergeErrors);
    }
    fs::path root_, prefix_;
};

// A tool the check needs, or the reason the test is skipped.
bool HasTool(const std::string& tool) { return RunCommand("command -v " + tool).exitCode == 0; }

}  // namespace

TEST_F(InstalledGameTest, AMovedInstallPlaysTheSameGameAsTheBuild) {
    const std::string game = "--headless --level 0_2 --bot --seed 1 --report";
    // Errors stay out of the captured text, because all of it has to parse as JSON below.
    const auto installed = RunInstalled(game, false);
    ASSERT_EQ(installed.exitCode, 0) << installed.out;
    const auto built = testsupport::RunTamo(game + " --save-dir " + (root_ / "built-saves").string());
    ASSERT_EQ(built.exitCode, 0) << built.out;
    auto installedReport = nlohmann::json::parse(installed.out), builtReport = nlohmann::json::parse(built.out);
    // wallMs is the one field allowed to differ; with the same level and seed the rest must match
    // exactly.
    installedReport.erase("wallMs");
    builtReport.erase("wallMs");
    EXPECT_EQ(installedReport, builtReport);
    // Equal reports alone would also pass if both runs lost the level.
    EXPECT_EQ(installedReport["result"], "won");
}

TEST_F(InstalledGameTest, AMovedInstallReadsItsOwnData) {
    // Just the moved copy loses the level. A program that read the build's data instead would
    // still find it and exit with 0.
    fs::remove(prefix_ / "share" / "tamo" / "GridLevels" / "World0" / "Level_0_2.json");
    const auto run = RunInstalled("--headless --level 0_2 --bot --seed 1", true);
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_NE(run.out.find("Level_0_2"), std::string::npos) << run.out;
}

TEST_F(InstalledGameTest, AProgramWithoutItsDataSaysWhereItLookedAndExitsWithOne) {
    // The program alone, away from its install and its build folder.
    fs::copy_file(prefix_ / "bin" / "tamo", root_ / "elsewhere" / "tamo");
    // The copy above has to come first, since this deletes the program along with its data.
    fs::remove_all(prefix_);
    const std::string alone = "cd " + (root_ / "elsewhere").string() + " && env -u TAMO_DATA_DIR ./tamo";
    const auto run = RunCommand(alone + " --headless --level 0_2", true);
    EXPECT_EQ(run.exitCode, 1) << run.out;
    // The two places follow from where the program file lies: data beside it, and ../share/tamo
    // from its folder, which for root_/elsewhere/tamo is root_/share/tamo. Each must stand on a
    // line of its own, indented by two spaces.
    for (const fs::path& place : {root_ / "elsewhere" / "data", root_ / "share" / "tamo"}) {
        EXPECT_NE(run.out.find("\n  " + place.string() + "\n"), std::string::npos) << run.out;
    }
    EXPECT_EQ(RunCommand(alone + " levels check", true).exitCode, 1);
    // Told where the data is, it plays.
    const auto told = RunCommand("cd " + (root_ / "elsewhere").string() + " && TAMO_DATA_DIR=" + TAMO_DATA_DIR +
                                     " ./tamo --headless --frames 10",
                                 true);
    EXPECT_EQ(told.exitCode, 0) << told.out;
}

TEST_F(InstalledGameTest, IconsAreDrawnAtEverySize) {
    for (const int size : {48, 64, 128, 256, 512}) {
        const std::string side = std::to_string(size);
        const fs::path icon =
            prefix_ / "share/icons/hicolor" / (side + "x" + side) / "apps" / (std::string(kAppId) + ".png");
        const std::string png = test_support::ReadBytes(icon);
        // The height ends at byte 23, so the reads below need at least 24 bytes; stopping here
        // keeps at() inside the string.
        ASSERT_GT(png.size(), 24u) << icon;
        EXPECT_EQ(png.substr(1, 3), "PNG") << icon;
        // The header's width and height, big-endian, after the signature and the chunk's length and name.
        const auto at = [&png](std::size_t i) {
            // Going through unsigned char keeps bytes of 0x80 and above from being sign-extended
            // where char is signed, which would fill the higher bits. For 512 the bytes are 0, 0,
            // 2, 0, and 2 << 8 gives 512.
            return static_cast<int>(static_cast<unsigned char>(png[i])) << 24 |
                   static_cast<unsigned char>(png[i + 1]) << 16 | static_cast<unsigned char>(png[i + 2]) << 8 |
                   static_cast<unsigned char>(png[i + 3]);
        };
        EXPECT_EQ(at(16), size) << icon;
        EXPECT_EQ(at(20), size) << icon;
    }
}

TEST_F(InstalledGameTest, TheManualPageIsTheHelpText) {
    const auto page = RunCommand("gzip -dc " + (prefix_ / "share/man/man6/tamo.6.gz").string());
    ASSERT_EQ(page.exitCode, 0);
    EXPECT_NE(page.out.find(".TH TAMO 6"), std::string::npos);
    // The page holds roff, where a literal hyphen is written \-, so --headless is looked for as
    // \-\-headless.
    for (const char* option : {"\\-\\-headless", "\\-\\-data\\-dir", "\\-\\-runs", "Usage: tamo levels bot"}) {
        EXPECT_NE(page.out.find(option), std::string::npos) << option;
    }
}

TEST_F(InstalledGameTest, TheDesktopEntryAndTheMetadataValidate) {
    if (!HasTool("desktop-file-validate") || !HasTool("appstreamcli")) {
        GTEST_SKIP() << "desktop-file-validate or appstreamcli is missing (scripts/setup installs them)";
    }
    const fs::path share = prefix_ / "share";
    const auto desktop =
        RunCommand("desktop-file-validate " + (share / "applications" / kAppId).string() + ".desktop", true);
    EXPECT_EQ(desktop.exitCode, 0) << desktop.out;
    // The validator can print warnings and still exit with 0, so its output must be empty as well.
    EXPECT_EQ(desktop.out, "");
    const auto metainfo =
        RunCommand("appstreamcli validate --no-net " + (share / "metainfo" / kAppId).string() + ".metainfo.xml", true);
    EXPECT_EQ(metainfo.exitCode, 0) << metainfo.out;
    EXPECT_TRUE(fs::is_regular_file(share / "doc" / "tamo" / "screenshots" / "level_0_7.png"));
}

TEST_F(InstalledGameTest, TheDebianPackageHoldsTheGameAndNamesWhatItNeeds) {
    if (!HasTool("dpkg-deb") || !HasTool("dpkg-shlibdeps")) GTEST_SKIP() << "dpkg-deb or dpkg-shlibdeps is missing";
    const fs::path build = fs::path(TAMO_BINARY).parent_path();
    // The package is made from the build folder's own CPack settings, not from the moved prefix,
    // and is written to the scratch folder.
    const auto made = RunCommand(
        "cpack -G DEB --config " + (build / "CPackConfig.cmake").string() + " -B " + (root_ / "package").string(),
        true);
    ASSERT_EQ(made.exitCode, 0) << made.out;
    fs::path deb;
    for (const auto& entry : fs::directory_iterator(root_ / "package")) {
        if (entry.path().extension() == ".deb") deb = entry.path();
    }
    ASSERT_FALSE(deb.empty()) << made.out;
    const auto depends = RunCommand("dpkg-deb -f " + deb.string() + " Depends");
    // This is a plain substring search, so version bounds and longer names pass: "libssl3" is
    // found in "libssl3 (>= 3.0.0)" and in "libssl3t64".
    for (const char* package :
         {"libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libssl3", "zlib1g", "fonts-dejavu-core", "fonts-noto-cjk"}) {
        EXPECT_NE(depends.out.find(package), std::string::npos) << depends.out;
    }
    const auto files = RunCommand("dpkg-deb -c " + deb.string());
    const std::string id = kAppId;
    const std::string wanted[] = {
        "./usr/bin/tamo", "./usr/share/tamo/levels.json", "./usr/share/applications/" + id + ".desktop",
        "./usr/share/icons/hicolor/512x512/apps/" + id + ".png", "./usr/share/man/man6/tamo.6.gz"};
    for (const std::string& file : wanted) {
        // The listing ends a file's line with its path, so the space before and the newline after
        // make the whole path match: ./usr/bin/tamo-extra would not pass for ./usr/bin/tamo.
        EXPECT_NE(files.out.find(" " + file + "\n"), std::string::npos) << file;
    }
}
