/*
 * Writes JSON records to files, reads them back and checks what the caller is told when that
 * fails. A case puts a file in place, either through Snapshot::Write or as raw bytes, then looks
 * at the result's flags, data and error text. Failures are expected as returned values, so no case
 * catches an exception. The fixture gives each test its own directory, which lets tests reuse file
 * names.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SaveTestSupport.h"
#include "platform/core/Log.h"
#include "platform/save/Snapshot.h"

namespace {

using platform::Snapshot;
using save_test::ReadBytes;
using save_test::WriteBytes;

class SnapshotTest : public save_test::SaveDirTest {};

TEST_F(SnapshotTest, ARecordWrittenToANewFolderReadsBack) {
    const auto file = Snapshot::FilePath(dir_, "level_Data", "level_0_3");
    // ASSERT_TRUE leaves the test on an empty optional, so the dereferences below always have a
    // path to work with.
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, dir_ / "SaveGame" / "01" / "level_Data" / "level_0_3.tamo");
    const nlohmann::json record = {
        {"_levelAcheived", true}, {"_levelUnlocked", true}, {"star0Val", 2}, {"star1Val", -1}, {"star2Val", 0}};
    const auto written = Snapshot::Write(*file, record);
    ASSERT_TRUE(written.ok) << written.error;
    const auto read = Snapshot::Read(*file);
    EXPECT_TRUE(read.loadSuccess);
    EXPECT_EQ(read.data, record);
    EXPECT_TRUE(Snapshot::Delete(*file));
    EXPECT_FALSE(std::filesystem::exists(*file));
}

TEST_F(SnapshotTest, AMissingFileIsReportedAsMissing) {
    const auto read = Snapshot::Read(dir_ / "PlayerStats" / "StatsManager.tamo");
    EXPECT_FALSE(read.loadSuccess);
    // The missing flag separates a file that was never written from a damaged one: both have
    // loadSuccess false, but the damaged files in the next test must leave this flag false.
    EXPECT_TRUE(read.missing);
    EXPECT_TRUE(read.data.is_null());
}

TEST_F(SnapshotTest, ADamagedFileFailsToLoadAndIsKeptAside) {
    const auto file = dir_ / "level_Data" / "level_0_1.tamo";
    ASSERT_TRUE(Snapshot::Write(file, {{"_worldUnlocked", true}}).ok);
    const std::string bytes = ReadBytes(file);
    const std::vector<std::uint8_t> foreign = nlohmann::json::to_cbor({{"record", 1}});  // no format or version
    const std::string foreignBytes(foreign.begin(), foreign.end());
    // Three kinds of damage: a record that lost its last 3 bytes, text that was never a record,
    // and well-formed CBOR without the fields a snapshot carries.
    for (const std::string& damaged : {bytes.substr(0, bytes.size() - 3), std::string("not cbor"), foreignBytes}) {
        WriteBytes(file, damaged);
        platform::LogCapture log;
        const auto read = Snapshot::Read(file);
        EXPECT_FALSE(read.loadSuccess);
        EXPECT_FALSE(read.missing);
        EXPECT_FALSE(read.error.empty());
        EXPECT_TRUE(log.Contains(file.string()));
    }
    // The copy set aside must still hold the first damaged content, the shortened record. The two
    // later failures in the loop may not replace it.
    EXPECT_EQ(ReadBytes(dir_ / "level_Data" / "level_0_1.tamo.corrupt"), bytes.substr(0, bytes.size() - 3));
}

TEST_F(SnapshotTest, AFileOfEndlesslyNestedListsIsRefusedNotFollowed) {
    const auto file = dir_ / "level_Data" / "deep.tamo";
    // In CBOR the byte 0x81 opens a list of one element, so this is a million lists deep around a
    // single 0. A reader that recursed once per level could exhaust the stack.
    WriteBytes(file, std::string(1'000'000, '\x81') + '\x00');  // [[[[...[0]...]]]]
    platform::LogCapture log;
    const auto read = Snapshot::Read(file);
    EXPECT_FALSE(read.loadSuccess);
    EXPECT_NE(read.error.find("nested too deeply"), std::string::npos) << read.error;
}

TEST_F(SnapshotTest, AWriteThatCannotHappenReturnsTheReason) {
    WriteBytes(dir_ / "blocker", "a file where a folder should be");
    const auto written = Snapshot::Write(dir_ / "blocker" / "x.tamo", {{"a", 1}});
    EXPECT_FALSE(written.ok);
    EXPECT_FALSE(written.error.empty());
}

TEST_F(SnapshotTest, FilePathsStayInTheSaveFolder) {
    EXPECT_EQ(Snapshot::FilePath(dir_, "", "x"), dir_ / "SaveGame" / "01" / "x.tamo");
    // An empty folder is allowed and means the save folder itself, but an empty id is not.
    // "a/../.." climbs out only once it is resolved, and "/etc" would replace the base path when
    // joined to it.
    for (const auto& [folder, id] : std::vector<std::pair<std::string, std::string>>{{"..", "x"},
                                                                                     {"a/../..", "x"},
                                                                                     {"/etc", "x"},
                                                                                     {"level_Data", ""},
                                                                                     {"level_Data", "../x"},
                                                                                     {"level_Data", ".."}}) {
        EXPECT_EQ(Snapshot::FilePath(dir_, folder, id), std::nullopt) << folder << " " << id;
    }
}

}  // namespace
