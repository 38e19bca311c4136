// A save folder someone has tampered with, or that a crash left untidy: links planted in it,
// things that cannot be replaced standing where a save file goes, leftover temporary files.
// Every case runs on both stores.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "SaveTestSupport.h"
#include "platform/core/Log.h"
#include "platform/save/AtomicFile.h"
#include "platform/save/LegacySaveStore.h"
#include "platform/save/SaveBatch.h"
#include "platform/save/SaveStore.h"

namespace {

namespace fs = std::filesystem;
using platform::AtomicFile;
using platform::LogCapture;
using save_test::FilesBelow;
using save_test::ReadBytes;
using save_test::WriteBytes;

const platform::SaveSettings kSealed = platform::SaveSettings::Aes("qelvimbo");

// Both stores on one save directory.
struct Stores {
    explicit Stores(const fs::path& dir) : legacy(dir), sealed(dir) {}
    platform::LegacySaveStore legacy;
    platform::SaveStore sealed;
};

// One of the stores, saving and loading one flag of one file.
struct StoreCase {
    const char* name;
    const char* file;  // below SaveGame/01/
    std::function<bool(Stores&, bool value)> save;
    std::function<bool(Stores&)> load;  // false when nothing could be read
    std::function<const platform::SaveProblems&(Stores&)> problems;
};

const std::string kLegacyKey =
    "SaveGame/01/Levels/0_3.es?tag=levelUnlocked&encrypt=true&encryptiontype=obfuscate&password=qelvimbo1";
constexpr const char* kSealedFile = "SaveGame/01/Levels/0_3.es3";

const StoreCase kStores[] = {
    {"legacy", "Levels/0_3.es", [](Stores& s, bool value) { return s.legacy.SaveBool(kLegacyKey, value); },
     [](Stores& s) { return s.legacy.LoadBool(kLegacyKey, false); },
     [](Stores& s) -> const platform::SaveProblems& { return s.legacy.Problems(); }},
    {"sealed", "Levels/0_3.es3",
     [](Stores& s, bool value) { return s.sealed.SaveBool("levelUnlocked", value, kSealedFile, kSealed); },
     [](Stores& s) { return s.sealed.LoadBool("levelUnlocked", kSealedFile, false, kSealed); },
     [](Stores& s) -> const platform::SaveProblems& { return s.sealed.Problems(); }},
};

void PrintTo(const StoreCase& store, std::ostream* out) { *out << store.name; }

int Mentions(const LogCapture& log, std::string_view text) {
    return static_cast<int>(std::count_if(log.Entries().begin(), log.Entries().end(), [&](const auto& entry) {
        return entry.message.find(text) != std::string::npos;
    }));
}

class HostileSaveFolderTest : public save_test::SaveDirTest, public ::testing::WithParamInterface<StoreCase> {
protected:
    void SetUp() override {
        save_test::SaveDirTest::SetUp();
        stores_ = std::make_unique<Stores>(dir_);
    }
    bool Save(bool value) { return GetParam().save(*stores_, value); }
    bool Load() { return GetParam().load(*stores_); }
    const platform::SaveProblems& Problems() { return GetParam().problems(*stores_); }
    fs::path Outside() const { return dir_ / "outside"; }
    fs::path Target() const { return File(GetParam().file); }

    // Kept for the whole test, so "once" in the log means once for all its saves and loads.
    std::unique_ptr<Stores> stores_;
};

TEST_P(HostileSaveFolderTest, AFileLinkIsNeitherReadNorCopiedAndTheSaveReplacesTheLinkOnly) {
    // A good save file outside, holding true: reading it through the link would answer true.
    const fs::path elsewhere = Outside() / "SaveGame" / "01" / GetParam().file;
    Stores outside(Outside());
    ASSERT_TRUE(GetParam().save(outside, true));
    const std::string outsideBytes = ReadBytes(elsewhere);
    fs::create_directories(Target().parent_path());
    fs::create_symlink(elsewhere, Target());

    LogCapture log;
    EXPECT_FALSE(Load());
    EXPECT_FALSE(Load());
    EXPECT_EQ(Mentions(log, "saves never follow links"), 1);
    EXPECT_EQ(FilesBelow(SaveFolder()), std::vector<std::string>{GetParam().file});  // the link; no ".corrupt" copy

    ASSERT_TRUE(Save(false));
    EXPECT_EQ(ReadBytes(elsewhere), outsideBytes);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Target())));
    EXPECT_FALSE(Problems().SavingFailed());
}

TEST_P(HostileSaveFolderTest, ALinkedFolderSendsNoWriteOutsideAndSavingIsReportedFailed) {
    fs::create_directories(Outside());
    fs::create_directories(SaveFolder());
    fs::create_directory_symlink(Outside(), SaveFolder() / "Levels");

    LogCapture log;
    EXPECT_FALSE(Save(true));
    EXPECT_FALSE(Save(true));
    EXPECT_FALSE(Load());
    EXPECT_TRUE(fs::is_empty(Outside()));
    EXPECT_EQ(Mentions(log, "saves never follow links"), 1);
    EXPECT_EQ(Mentions(log, "saving failed"), 1);
    EXPECT_TRUE(Problems().SavingFailed());
    EXPECT_EQ(Problems().FailedFile(), Target());
}

// Within a batch (one frame of the game) the disk is read once: a file rewritten behind the
// stores is not looked at again, while what the stores write themselves shows at once. Once the
// batch ends, the disk is read afresh: the rewritten file, and a folder since swapped for a link.
TEST_P(HostileSaveFolderTest, WithinABatchTheDiskIsReadOnceAndAfterItAfresh) {
    ASSERT_TRUE(Save(true));
    const std::string unlocked = ReadBytes(Target());
    ASSERT_TRUE(Save(false));
    const std::string locked = ReadBytes(Target());
    {
        const platform::SaveBatch batch;
        EXPECT_FALSE(Load());
        WriteBytes(Target(), unlocked);
        {
            const platform::SaveBatch inner;
            EXPECT_FALSE(Load()) << "rewritten behind the stores within the batch";
        }
        EXPECT_FALSE(Load()) << "the inner batch ending forgets nothing";
        ASSERT_TRUE(Save(true));
        EXPECT_TRUE(Load()) << "the store's own write";
        WriteBytes(Target(), locked);
        EXPECT_TRUE(Load());
    }
    EXPECT_FALSE(Load()) << "after the batch, the file as it now stands";

    fs::rename(SaveFolder() / "Levels", Outside());
    fs::create_directory_symlink(Outside(), SaveFolder() / "Levels");
    const platform::SaveBatch later;
    LogCapture log;
    EXPECT_FALSE(Load());
    EXPECT_EQ(Mentions(log, "saves never follow links"), 1);
}

// What can stand where a save file goes and cannot simply be renamed over or copied aside.
struct Obstacle {
    const char* name;
    std::function<void(const fs::path& target)> make;
};

void FillCorruptCopies(const fs::path& target) {
    WriteBytes(target, "damaged");
    WriteBytes(fs::path(target) += ".corrupt", "older copy 0");
    for (int n = 1; n < 100; ++n)
        WriteBytes(fs::path(target) += ".corrupt." + std::to_string(n), "copy " + std::to_string(n));
}

const Obstacle kObstacles[] = {
    {"a folder", [](const fs::path& target) { WriteBytes(target / "inside", "kept"); }},
    {"a pipe",
     [](const fs::path& target) {
         fs::create_directories(target.parent_path());
         ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
     }},
    {"a damaged file whose corrupt copies are at their cap", FillCorruptCopies},
};

TEST_P(HostileSaveFolderTest, WhatCannotBeReplacedIsMovedAsideAndTheSaveIsWritten) {
    for (const Obstacle& obstacle : kObstacles) {
        SCOPED_TRACE(obstacle.name);
        std::error_code ec;
        fs::remove_all(SaveFolder(), ec);
        obstacle.make(Target());
        const fs::file_type before = fs::symlink_status(Target()).type();

        ASSERT_TRUE(Save(true));
        EXPECT_TRUE(Load());
        const fs::path aside = fs::path(Target()) += ".blocked-1";
        EXPECT_EQ(fs::symlink_status(aside).type(), before);
        EXPECT_FALSE(Problems().SavingFailed());
    }
}

TEST_P(HostileSaveFolderTest, WhenNothingCanBeMovedAsideTheFailureIsLoggedOnceAndClearedByALaterSave) {
    fs::create_directories(Target());
    for (int n = 1; n <= 100; ++n) fs::create_directories(fs::path(Target()) += ".blocked-" + std::to_string(n));

    LogCapture log;
    EXPECT_FALSE(Save(true));
    EXPECT_FALSE(Save(true));
    ASSERT_EQ(Mentions(log, "saving failed"), 1);
    EXPECT_NE(Mentions(log, Target().filename().string() + " in the folder " + Target().parent_path().string()), 0);
    EXPECT_TRUE(Problems().SavingFailed());
    EXPECT_EQ(Problems().FailedFile(), Target());

    fs::remove_all(Target());
    EXPECT_TRUE(Save(true));
    EXPECT_FALSE(Problems().SavingFailed());
}

INSTANTIATE_TEST_SUITE_P(BothStores, HostileSaveFolderTest, ::testing::ValuesIn(kStores),
                         [](const ::testing::TestParamInfo<StoreCase>& store) {
                             return std::string(store.param.name);
                         });

class StaleTemporariesTest : public save_test::SaveDirTest {};

TEST_F(StaleTemporariesTest, OnlyFilesOfOurTemporaryNamingAreRemoved) {
    std::string error;
    const auto top = AtomicFile::Stage(File("StatManager.es"), "half", error);
    const auto nested = AtomicFile::Stage(File("Levels/Worlds/World0worldUnlocked.es3"), "half", error);
    ASSERT_TRUE(top && nested) << error;
    const std::vector<std::string> lookAlikes = {
        "StatManager.es",
        ".StatManager.es.tmp-abc",  // too short to be ours
        "Sound.es.tmp-abcdef",      // not hidden
        ".notes",
        ".Sound.es.tmp-abc-ef",
        "Levels/keep.tmp-ABCDEF",
    };
    for (const std::string& name : lookAlikes) WriteBytes(File(name), "the player's");
    fs::create_directories(File(".dir.tmp-abcdef"));  // a folder, not a file
    WriteBytes(dir_ / "outside", "not ours");
    fs::create_symlink(dir_ / "outside", File(".link.es.tmp-abcdef"));

    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(SaveFolder()), 2);
    EXPECT_FALSE(fs::exists(*top));
    EXPECT_FALSE(fs::exists(*nested));
    for (const std::string& name : lookAlikes) EXPECT_EQ(ReadBytes(File(name)), "the player's") << name;
    EXPECT_TRUE(fs::is_directory(File(".dir.tmp-abcdef")));
    EXPECT_TRUE(fs::is_symlink(File(".link.es.tmp-abcdef")));
    EXPECT_EQ(ReadBytes(dir_ / "outside"), "not ours");
}

}  // namespace
