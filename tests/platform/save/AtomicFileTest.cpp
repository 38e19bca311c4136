/*
 * Checks how AtomicFile replaces files whole, names its temporaries, keeps copies of damaged files
 * and reports failed reads. Write carries a save through to the target, while Stage stops at a
 * temporary file and returns its path, which lets a test stand in for a crash between the two
 * steps. Both save stores are then run over such leftovers to show that they still load the last
 * complete save.
 */
#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "platform/save/AtomicFile.h"
#include "platform/save/LegacySaveStore.h"
#include "platform/save/SaveStore.h"

namespace {

using platform::AtomicFile;
using save_test::FilesBelow;
using save_test::ReadBytes;
using save_test::WriteBytes;

class AtomicFileTest : public save_test::SaveDirTest {};

TEST_F(AtomicFileTest, WriteCreatesFoldersReplacesTheFileAndLeavesNoTemporary) {
    // Neither a nor b exists yet, so the first write has to create them.
    const auto target = dir_ / "a" / "b" / "file.es";
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(target, "first", error)) << error;
    ASSERT_TRUE(AtomicFile::Write(target, "second", error)) << error;
    EXPECT_EQ(ReadBytes(target), "second");
    // The whole listing is compared, so a leftover temporary would show up as a second entry.
    EXPECT_EQ(FilesBelow(dir_), std::vector<std::string>{"a/b/file.es"});
}

TEST_F(AtomicFileTest, ACrashBeforeTheRenameLeavesTheOldSaveReadable) {
    platform::LegacySaveStore legacy(dir_);
    platform::SaveStore store(dir_);
    const auto settings = platform::SaveSettings::Aes("qelvimbo");
    ASSERT_TRUE(legacy.SaveInt("SaveGame/01/StatManager.es?tag=levelsPlayed", 3));
    ASSERT_TRUE(store.SaveInt("levelsPlayed", 3, "SaveGame/01/StatManager.es3", settings));

    // The writes of the next save reach their temporary files; the game dies before renaming.
    std::string error;
    const auto legacyTemp = AtomicFile::Stage(File("StatManager.es"), "{\"half\":", error);
    const auto storeTemp = AtomicFile::Stage(File("StatManager.es3"), "garbage", error);
    ASSERT_TRUE(legacyTemp && storeTemp) << error;

    // New stores on the same folder, as after a restart, so the values cannot come from what the
    // first two hold in memory.
    platform::LegacySaveStore legacyAfter(dir_);
    platform::SaveStore storeAfter(dir_);
    EXPECT_EQ(legacyAfter.LoadInt("SaveGame/01/StatManager.es?tag=levelsPlayed", 0), 3);
    EXPECT_EQ(storeAfter.LoadInt("levelsPlayed", "SaveGame/01/StatManager.es3", 0, settings), 3);

    // Saving again works and leaves the stale temporaries alone.
    ASSERT_TRUE(legacyAfter.SaveInt("SaveGame/01/StatManager.es?tag=levelsPlayed", 4));
    EXPECT_EQ(legacyAfter.LoadInt("SaveGame/01/StatManager.es?tag=levelsPlayed", 0), 4);
    EXPECT_TRUE(std::filesystem::exists(*legacyTemp));
    EXPECT_TRUE(AtomicFile::IsTemporaryName(legacyTemp->filename().string()));
    // A corrupt copy here would mean that the half-written text had been taken for the save
    // itself.
    EXPECT_FALSE(std::filesystem::exists(File("StatManager.es.corrupt")));
}

TEST_F(AtomicFileTest, TemporaryNamesAreUniqueAndHidden) {
    std::string error;
    // Neither staged file is renamed, so both exist at once for the same target and need different
    // names.
    const auto first = AtomicFile::Stage(dir_ / "x.es", "1", error);
    const auto second = AtomicFile::Stage(dir_ / "x.es", "2", error);
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(first->filename().string().front(), '.');
    EXPECT_FALSE(AtomicFile::IsTemporaryName("x.es"));
}

TEST_F(AtomicFileTest, CorruptCopiesNeverOverwriteAnEarlierDifferentCopy) {
    const auto file = dir_ / "Sound.es";
    WriteBytes(file, "bad one");
    EXPECT_EQ(AtomicFile::KeepCorruptCopy(file), dir_ / "Sound.es.corrupt");
    EXPECT_EQ(AtomicFile::KeepCorruptCopy(file), dir_ / "Sound.es.corrupt");  // same bytes: same copy
    WriteBytes(file, "bad two");
    // The plain name already holds other bytes, so the copy takes the next free suffix, .1, and
    // both versions survive.
    EXPECT_EQ(AtomicFile::KeepCorruptCopy(file), dir_ / "Sound.es.corrupt.1");
    EXPECT_EQ(ReadBytes(dir_ / "Sound.es.corrupt"), "bad one");
    EXPECT_EQ(ReadBytes(dir_ / "Sound.es.corrupt.1"), "bad two");
    // A corrupt copy's name ends in .corrupt, or in .corrupt. followed by digits. The second list
    // has near misses: a longer word and a suffix that is not a number.
    for (const char* name : {"Sound.es.corrupt", "Sound.es.corrupt.12"})
        EXPECT_TRUE(AtomicFile::IsCorruptCopyName(name));
    for (const char* name : {"Sound.es", "a.corrupted", "a.corrupt.x"})
        EXPECT_FALSE(AtomicFile::IsCorruptCopyName(name));
}

TEST_F(AtomicFileTest, ReadTellsMissingFromUnreadable) {
    EXPECT_EQ(AtomicFile::Read(dir_ / "none").status, platform::FileReadStatus::Missing);
    // The path exists but is a folder, so it must not be reported as Missing.
    EXPECT_EQ(AtomicFile::Read(dir_).status, platform::FileReadStatus::NotAFile);  // a folder
    WriteBytes(dir_ / "ok", "bytes");
    const auto read = AtomicFile::Read(dir_ / "ok");
    EXPECT_EQ(read.status, platform::FileReadStatus::Ok);
    EXPECT_EQ(read.bytes, "bytes");
}

}  // namespace
