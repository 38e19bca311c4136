// Save files read ahead on another thread: each is answered once, and only while the disk still
// shows it as it was read.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "SaveTestSupport.h"
#include "platform/save/FolderReadAhead.h"

namespace {

using platform::FileReadStatus;
using platform::FolderReadAhead;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// One change made between the read-ahead and the first checked Take. answered says whether the
// bytes read earlier may still be handed out.
struct AheadCase {
    const char* name;
    // Done to the file once the folder has been read; the read-ahead may answer after it.
    std::function<void(const fs::path& file, FolderReadAhead& ahead)> meanwhile;
    bool answered;
};

// GoogleTest finds this by argument lookup and prints the name; without it, it would dump the raw
// bytes of the struct.
void PrintTo(const AheadCase& c, std::ostream* out) { *out << c.name; }

class FolderReadAheadTest : public save_test::SaveDirTest, public ::testing::WithParamInterface<AheadCase> {};

TEST_P(FolderReadAheadTest, AnswersOnlyWhatTheDiskStillHolds) {
    const fs::path file = File("Levels/0_3.es");
    fs::create_directories(file.parent_path());
    save_test::WriteBytes(file, "as it was");
    // A life of 60 s is far longer than the test, so expiry cannot be why an answer is withheld.
    FolderReadAhead ahead(SaveFolder(), 60s);
    // The read must be finished before the file is changed; otherwise the thread could pick up the
    // changed file and the case would prove nothing.
    ahead.WaitForReads();
    GetParam().meanwhile(file, ahead);
    const auto answer = ahead.Take(file);
    ASSERT_EQ(answer.has_value(), GetParam().answered);
    if (answer) {
        EXPECT_EQ(answer->status, FileReadStatus::Ok);
        EXPECT_EQ(answer->bytes, "as it was");
    }
}

// "new" is 3 bytes against the original 9, so the rewrite changes the size as well as the time.
// Forget withdraws the answer though the disk is unchanged, and AlreadyTaken uses up the single
// answer before the test asks.
INSTANTIATE_TEST_SUITE_P(
    Cases, FolderReadAheadTest,
    ::testing::Values(
        AheadCase{"Untouched", [](const fs::path&, FolderReadAhead&) {}, true},
        AheadCase{"RewrittenBehindItsBack",
                  [](const fs::path& file, FolderReadAhead&) { save_test::WriteBytes(file, "new"); }, false},
        AheadCase{"ReplacedByAFolder",
                  [](const fs::path& file, FolderReadAhead&) {
                      // The file has to go first, since a folder cannot be created where a file
                      // stands.
                      fs::remove(file);
                      fs::create_directory(file);
                  },
                  false},
        AheadCase{"Removed", [](const fs::path& file, FolderReadAhead&) { fs::remove(file); }, false},
        AheadCase{"WrittenByTheGame", [](const fs::path& file, FolderReadAhead& ahead) { ahead.Forget(file); }, false},
        AheadCase{"AlreadyTaken", [](const fs::path& file, FolderReadAhead& ahead) { (void)ahead.Take(file); }, false}),
    [](const ::testing::TestParamInfo<AheadCase>& info) { return std::string(info.param.name); });

TEST_F(FolderReadAheadTest, LeavesEverythingToTheDiskOnceItsLifeIsOver) {
    save_test::WriteBytes(File("StatManager.es"), "stats");
    FolderReadAhead ahead(SaveFolder(), 0ms);
    ahead.WaitForReads();
    // With a life of 0 ms, the pause makes sure some time has passed before Take is asked.
    std::this_thread::sleep_for(1ms);
    EXPECT_FALSE(ahead.Take(File("StatManager.es")).has_value());
}

TEST_F(FolderReadAheadTest, DoesNotEnterALinkedFolder) {
    const fs::path outside = dir_ / "outside";
    fs::create_directories(outside);
    save_test::WriteBytes(outside / "0_0.es", "not a save");
    // The save folder must exist before a link can be created in it.
    fs::create_directories(SaveFolder());
    fs::create_directory_symlink(outside, File("Levels"));
    FolderReadAhead ahead(SaveFolder(), 60s);
    ahead.WaitForReads();
    // The path does lead to a real file through the link, so an empty answer cannot be put down to
    // a missing one.
    EXPECT_FALSE(ahead.Take(File("Levels/0_0.es")).has_value());
}

}  // namespace
