// The two world files (unlocked, complete) are one pair: a game stopped between them leaves a
// state the next start repairs, never one that cannot be loaded.
#include "ProgressTestSupport.h"

#include "platform/save/LegacySaveStore.h"
#include "progress/SaveKeys.h"

namespace progress_test {
namespace {

class WorldPairTest : public ProgressTest {
protected:
    static std::string UnlockedFile(int n) { return "Levels/Worlds/World" + std::to_string(n) + "worldUnlocked.es"; }
    static std::string CompleteFile(int n) {
        return "Levels/Worlds/World" + std::to_string(n) + "allLevelsComplete.es";
    }
    static std::string PendingFile(int n) { return "Levels/Worlds/World" + std::to_string(n) + "pendingPair.es"; }
    nlohmann::json Legacy(const std::string& file, const char* key) { return Dump()["legacy"][file][key]; }
    // The note a save makes before it writes world n's pair (bit 0 unlocked, bit 1 complete).
    void Note(int n, std::int32_t pair) {
        platform::LegacySaveStore store(dir_);
        ASSERT_TRUE(store.Initialise());
        ASSERT_TRUE(store.SaveInt(std::string(SaveKeys::kCurrentDir) + PendingFile(n), pair));
    }
};

TEST_F(WorldPairTest, ALoneWorldUnlockedFileGetsItsCompleteFileAtLoad) {
    Start();
    Keeper(1).ActivateWorld();
    world_.reset();
    ASSERT_TRUE(fs::remove(File(CompleteFile(1))));

    Start();
    EXPECT_TRUE(Keeper(1).worldUnlocked);
    EXPECT_FALSE(Keeper(1).allLevelsComplete);
    EXPECT_EQ(Legacy(CompleteFile(1), "allLevelsComplete"), false);
    EXPECT_EQ(Legacy(UnlockedFile(1), "worldUnlocked"), true);
}

TEST_F(WorldPairTest, ALoneWorldCompleteFileTakesTheFirstRunValues) {
    Start();
    Keeper(0).allLevelsComplete = true;
    Keeper(0).ISaveMethod();
    world_.reset();
    ASSERT_TRUE(fs::remove(File(UnlockedFile(0))));

    Start();
    EXPECT_TRUE(Keeper(0).worldUnlocked);
    EXPECT_FALSE(Keeper(0).allLevelsComplete);
    EXPECT_EQ(Legacy(UnlockedFile(0), "worldUnlocked"), true);
    EXPECT_EQ(Legacy(CompleteFile(0), "allLevelsComplete"), false);
}

TEST_F(WorldPairTest, APairCutShortIsFinishedAtTheNextStart) {
    Start();
    world_.reset();
    // What a game stopped right after noting the pair (world 2 unlocked and complete) leaves:
    // the note, and both files still with their old values.
    Note(2, 3);
    ASSERT_EQ(Legacy(UnlockedFile(2), "worldUnlocked"), false);

    Start();
    EXPECT_TRUE(Keeper(2).worldUnlocked);
    EXPECT_TRUE(Keeper(2).allLevelsComplete);
    EXPECT_FALSE(fs::exists(File(PendingFile(2))));
    Start();
    EXPECT_TRUE(Keeper(2).worldUnlocked);
    EXPECT_TRUE(Keeper(2).allLevelsComplete);
}

TEST_F(WorldPairTest, ASaveLeavesNoNoteBehindAndAResetRemovesAStaleOne) {
    Start();
    Keeper(1).ActivateWorld();
    EXPECT_FALSE(fs::exists(File(PendingFile(1))));
    Note(3, 1);
    Keeper(3).IResetSave();
    EXPECT_FALSE(fs::exists(File(PendingFile(3))));
}

}  // namespace
}  // namespace progress_test
