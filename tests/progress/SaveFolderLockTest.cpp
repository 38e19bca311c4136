// One game per save folder: a second game on a folder in use waits, then gives way.
#include "ProgressTestSupport.h"

#include "progress/SaveFolderLock.h"
#include "support/RunProgram.h"

namespace progress_test {
namespace {

using std::chrono::milliseconds;

class SaveFolderLockTest : public ProgressTest {};

TEST_F(SaveFolderLockTest, ASecondHolderWaitsForTheFirstToLetGo) {
    auto first = SaveFolderLock::Take(dir_, milliseconds(0));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(fs::exists(dir_ / SaveFolderLock::kFileName));
    // Take gives null once its waiting time is up, even within one process, and the lock lasts as
    // long as the pointer it returned.
    EXPECT_EQ(SaveFolderLock::Take(dir_, milliseconds(100)), nullptr);
    first.reset();
    EXPECT_NE(SaveFolderLock::Take(dir_, milliseconds(0)), nullptr);
}

TEST_F(SaveFolderLockTest, GamesOfOneProcessShareTheLockOfTheirFolder) {
    const auto a = SaveFolderLock::Share(dir_ / "a", milliseconds(0));
    ASSERT_NE(a, nullptr);
    // Share hands out the lock it already holds for the folder, while a different folder gets its
    // own.
    EXPECT_EQ(SaveFolderLock::Share(dir_ / "a", milliseconds(0)), a);
    EXPECT_NE(SaveFolderLock::Share(dir_ / "b", milliseconds(0)), a);
    // Another process (here: another open of the lock file) is still kept out.
    EXPECT_EQ(SaveFolderLock::Take(dir_ / "a", milliseconds(0)), nullptr);
}

TEST_F(SaveFolderLockTest, AGameOnAFolderInUseSaysSoAndExitsOne) {
    auto held = SaveFolderLock::Take(dir_, milliseconds(0));
    ASSERT_NE(held, nullptr);
    const std::string game = "--headless --level 0_0 --frames 10 --save-dir " + dir_.string();
    const auto refused = testsupport::RunTamo(game, true);
    EXPECT_EQ(refused.exitCode, 1) << refused.out;
    EXPECT_NE(refused.out.find("the save folder " + dir_.string() + " is in use by another game"), std::string::npos)
        << refused.out;
    // A refused game must not have touched the saves, so the lock has to be taken before the
    // statistics are written.
    EXPECT_FALSE(fs::exists(File("StatManager.es")));

    // The same command succeeds once the lock is free, so the refusal came from the lock alone.
    held.reset();
    const auto played = testsupport::RunTamo(game, true);
    EXPECT_EQ(played.exitCode, 0) << played.out;
}

TEST_F(SaveFolderLockTest, AGameLetsGoOfItsFolderWhenItEnds) {
    Start();
    // The running world holds the folder's lock, so resetting it is what frees the folder for the
    // next start.
    EXPECT_EQ(SaveFolderLock::Take(dir_, milliseconds(0)), nullptr);
    world_.reset();
    EXPECT_NE(SaveFolderLock::Take(dir_, milliseconds(0)), nullptr);
}

}  // namespace
}  // namespace progress_test
