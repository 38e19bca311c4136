// The game on a save folder in trouble: a password that changed since the files were sealed,
// temporary files left by a killed run, a save file that something stands in the way of.
#include "ProgressTestSupport.h"
#include "platform/save/AtomicFile.h"
#include "platform/save/SavePassword.h"
#include "progress/SaveStores.h"

namespace progress_test {
namespace {

class SaveFolderTroubleTest : public ProgressTest {
protected:
    void SetPassword(const std::string& password) {
        password_.reset();  // restores the variable before the new value is set
        password_ = std::make_unique<ScopedEnv>("TAMO_SAVE_PASSWORD", password);
    }
};

struct PasswordChange {
    const char* name;
    std::string sealedWith;
    std::string readWith;
    bool progressKept;  // the old files open under a password the game knows
};

void PrintTo(const PasswordChange& change, std::ostream* out) { *out << change.name; }

class PasswordChangeTest : public SaveFolderTroubleTest, public ::testing::WithParamInterface<PasswordChange> {};

TEST_P(PasswordChangeTest, FlagsAreNeverReadBackAsOtherValues) {
    SetPassword(GetParam().sealedWith);
    Start({3});
    WinLeading(0, 1);             // level 0 achieved
    Keeper(0).LevelStateSave(0);  // level 1 unlocked, level 2 stays locked

    SetPassword(GetParam().readWith);
    Start({3});
    const bool kept = GetParam().progressKept;
    EXPECT_EQ(Level(0, 0).levelAcheived, kept);
    EXPECT_EQ(Level(0, 1).levelUnlocked, kept);
    EXPECT_FALSE(Level(0, 1).levelAcheived);
    EXPECT_FALSE(Level(0, 2).levelUnlocked);                 // scrambled under the old password this read back as true
    EXPECT_TRUE(fs::exists(File("Levels/0_0.es.corrupt")));  // what the old password scrambled is kept
}

INSTANTIATE_TEST_SUITE_P(Changes, PasswordChangeTest,
                         ::testing::Values(
                             // 't' and 'u' differ in the lowest bit, the one a scrambled flag is made of.
                             PasswordChange{"one bit away", kPassword, std::string("u") + (kPassword + 1), false},
                             PasswordChange{"from the default to a setting",
                                            std::string(platform::SavePassword::kDefault), kPassword, true}),
                         [](const ::testing::TestParamInfo<PasswordChange>& change) {
                             return change.index == 0 ? std::string("OneBitAway") : std::string("FromTheDefault");
                         });

TEST_F(SaveFolderTroubleTest, TemporariesOfAKilledRunAreClearedAtStart) {
    Start({1});
    std::string error;
    const auto first = platform::AtomicFile::Stage(File("Levels/0_0.es"), "{\"half", error);
    const auto second = platform::AtomicFile::Stage(File("StatManager.es3"), "half", error);
    ASSERT_TRUE(first && second) << error;
    SaveStores::Close();

    Start({1});
    EXPECT_FALSE(fs::exists(*first));
    EXPECT_FALSE(fs::exists(*second));
    EXPECT_TRUE(fs::exists(File("Levels/0_0.es")));
}

TEST_F(SaveFolderTroubleTest, AWinIsRecordedPastAFolderInTheWayAndReportedWhenNothingHelps) {
    Start({2});
    fs::remove(File("Levels/0_0.es"));
    fs::create_directories(File("Levels/0_0.es"));
    Progress(0, 0).SaveCompletedLevel({});
    EXPECT_FALSE(SaveStores::SavingFailed());
    Start({2});
    EXPECT_TRUE(Level(0, 0).levelAcheived);

    fs::remove(File("Levels/0_1.es"));
    for (const char* name : {"Levels/0_1.es", "Levels/0_1.es.blocked-1"}) fs::create_directories(File(name));
    for (int n = 2; n <= 100; ++n) fs::create_directories(File("Levels/0_1.es.blocked-" + std::to_string(n)));
    platform::LogCapture log;
    Progress(0, 1).SaveCompletedLevel({});
    EXPECT_TRUE(SaveStores::SavingFailed());
    EXPECT_EQ(SaveStores::FailedSaveFile(), File("Levels/0_1.es"));
    EXPECT_TRUE(log.Contains("saving failed: cannot write 0_1.es in the folder " + File("Levels").string() + " (" +
                             "too many copies already moved aside for " + File("Levels/0_1.es").string() +
                             "); progress is not being kept"));
}

// The game's writes land on another thread: what it saves reads back at once, is on the disk
// once the stores close, and a write that fails there is still reported.
TEST_F(SaveFolderTroubleTest, WritesInTheBackgroundReadBackAtOnceAndReportTheirFailures) {
    struct Background {
        Background() { SaveStores::SetWritesInBackground(true); }
        ~Background() { SaveStores::SetWritesInBackground(false); }
    } background;
    Start({2});
    // Set before the game's world was made, the setting holds in it: a write that cannot land
    // (its folder is a file) answers at once, as one on its way does.
    test_support::WriteBytes(File("a-file"), "");
    EXPECT_TRUE(SaveStores::WriteBeside(File("a-file/beside.json"), "bytes"));
    SaveStores::Drain();  // what the start saved lands before the folder is changed behind its back
    fs::remove(File("Levels/0_1.es"));
    for (const char* name : {"Levels/0_1.es", "Levels/0_1.es.blocked-1"}) fs::create_directories(File(name));
    for (int n = 2; n <= 100; ++n) fs::create_directories(File("Levels/0_1.es.blocked-" + std::to_string(n)));
    Progress(0, 0).SaveCompletedLevel({});
    Progress(0, 1).SaveCompletedLevel({});
    const std::string won =
        "SaveGame/01/Levels/0_0.es?tag=levelAcheived&encrypt=true&encryptiontype=obfuscate&password=" +
        std::string(kPassword) + "1";
    EXPECT_TRUE(SaveStores::LegacyLoadBool(won, false));
    SaveStores::Drain();
    EXPECT_TRUE(SaveStores::SavingFailed());
    EXPECT_EQ(SaveStores::FailedSaveFile(), File("Levels/0_1.es"));
    SaveStores::Close();
    EXPECT_EQ(Dump()["legacy"]["Levels/0_0.es"]["levelAcheived"], true);
}

}  // namespace
}  // namespace progress_test
