// The game-control object, the save settings it shares, the key builders and the snapshot files.
#include "ProgressTestSupport.h"

#include "progress/SaveKeys.h"
#include "progress/SaveRecords.h"
#include "progress/SaveSystem.h"

namespace progress_test {
namespace {

using nlohmann::json;

class GameControlTest : public ProgressTest {};

// The copy knows it is a duplicate as soon as it is added, but its object goes only with the next
// step. The static pointer must stay on the first control throughout.
TEST_F(GameControlTest, ASecondCopyRemovesItselfAndTheFirstKeepsItsSettings) {
    Start({1});
    const platform::SaveSettings& settings = GameControl::GetSaveSettings();
    EXPECT_EQ(settings.encryption, platform::SaveEncryption::Aes);
    EXPECT_EQ(settings.password, kPassword);
    EXPECT_EQ(control_->GMode(), mode_);

    platform::GameObject* second = world_->Create("GameControl");
    auto* copy = second->AddComponent<GameControl>();
    EXPECT_TRUE(copy->IsDuplicate());
    EXPECT_EQ(GameControl::control, control_);
    world_->Step(1.0f / 60.0f);
    EXPECT_EQ(world_->Find("GameControl"), control_->gameObject());
    // Compares addresses, not values: callers may hold on to the reference, so the copy must not
    // have replaced the settings object.
    EXPECT_EQ(&GameControl::GetSaveSettings(), &settings);

    // The object outlives the scene.
    world_->ClearSceneObjects();
    EXPECT_EQ(GameControl::control, control_);
    EXPECT_EQ(world_->Find("GameControl"), control_->gameObject());
}

TEST_F(GameControlTest, TheSaveFolderComesFromTheSetting) {
    const fs::path other = dir_ / "elsewhere";
    // Must be set before Start, which is when the control takes up its folder.
    saveSetting_ = other;
    Start({1});
    EXPECT_EQ(GameControl::SaveDirectory(), other);
    EXPECT_TRUE(fs::exists(other / "SaveGame" / "01" / "Levels" / "0_0.es"));
    // Without the setting the saves would land here, so this shows that nothing is written to both
    // places.
    EXPECT_FALSE(fs::exists(dir_ / "SaveGame"));
}

TEST_F(GameControlTest, ThePasswordIsNeverLoggedNorStoredInTheClear) {
    // Opened before the first start, so the messages of both runs are checked.
    platform::LogCapture log;
    Start({6});
    WinLeading(0, 2);
    Keeper(0).LevelStateSave(1);
    StatsBase::IncreaseLevelCount();
    // Damages a level file so that the second start also goes through its error reporting, where a
    // key holding the password could slip into a message.
    WriteBytes(File("Levels/0_5.es"), "damaged");
    Start({6});
    for (const platform::LogEntry& entry : log.Entries()) {
        EXPECT_EQ(entry.message.find(kPassword), std::string::npos) << entry.message;
    }
    // Walks the whole test folder, so files set aside as damaged are searched too, and file names
    // as well as contents.
    for (const auto& file : fs::recursive_directory_iterator(dir_)) {
        if (!file.is_regular_file()) continue;
        EXPECT_EQ(ReadBytes(file.path()).find(kPassword), std::string::npos) << file.path();
        EXPECT_EQ(file.path().string().find(kPassword), std::string::npos);
    }
}

TEST_F(GameControlTest, KeyBuildersFollowTheSaveGrammar) {
    EXPECT_EQ(SaveKeys::Tag("StatManager.es", "levelsPlayed"), "SaveGame/01/StatManager.es?tag=levelsPlayed");
    // The flag is appended to the password as a digit: "pw" with true gives pw1, with false pw0.
    EXPECT_EQ(SaveKeys::ObfuscatedWithDigit(SaveKeys::LevelFile(0, 3), "levelUnlocked", "pw", true),
              "SaveGame/01/Levels/0_3.es?tag=levelUnlocked&encrypt=true&encryptiontype=obfuscate&password=pw1");
    // An empty tag leaves out the tag parameter altogether, so the query starts with encrypt.
    EXPECT_EQ(SaveKeys::ObfuscatedWithDigit("Worlds/completedGame.es", "", "pw", false),
              "SaveGame/01/Worlds/completedGame.es?encrypt=true&encryptiontype=obfuscate&password=pw0");
    EXPECT_EQ(SaveKeys::Obfuscated(SaveKeys::WorldUnlockedFile(0), "worldUnlocked", "pw"),
              "SaveGame/01/Levels/Worlds/World0worldUnlocked.es?tag=worldUnlocked&encrypt=true"
              "&encryptiontype=obfuscate&password=pw");
    // The twin's name is the legacy name with a 3 added, .es becoming .es3.
    EXPECT_EQ(SaveKeys::StoreFile(SaveKeys::WorldCompleteFile(7)),
              "SaveGame/01/Levels/Worlds/World7allLevelsComplete.es3");
}

TEST_F(GameControlTest, AValueWrittenWithOneDigitReadsBackWithTheOther) {
    Start({1});
    const std::string file = SaveKeys::LevelFile(0, 0);
    SaveStores::LegacySave(SaveKeys::ObfuscatedWithDigit(file, "levelAcheived", kPassword, true), true);
    // Both stores are written at once, as the game does: the sealed twin must agree.
    SaveStores::StoreSave("levelAcheived", true, SaveKeys::StoreFile(file), GameControl::GetSaveSettings());
    // The value was saved under the password ending in 1 and is read with the one ending in 0. The
    // fallback is false, so true can only have come from the stores.
    EXPECT_TRUE(
        SaveStores::LegacyLoadBool(SaveKeys::ObfuscatedWithDigit(file, "levelAcheived", kPassword, false), false));
}

TEST_F(GameControlTest, KeysThatLeaveTheSaveFolderAreRefused) {
    Start({1});
    // Climbing straight out, climbing out from a subfolder, and an absolute path. The first two
    // both resolve to SaveGame/escape.es, which is why that spot is checked after the loop.
    const std::vector<std::string> files = {"../escape.es", "Levels/../../escape.es", "/tmp/escape.es"};
    platform::LogCapture log;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        EXPECT_FALSE(SaveStores::Legacy()->SaveBool(SaveKeys::Tag(file, "x"), true));
        // This key carries the password in its query, so a refusal that logged the whole key would
        // be caught by the last loop.
        EXPECT_FALSE(SaveStores::Legacy()->SaveInt(SaveKeys::Obfuscated(file, "x", kPassword), 1));
        EXPECT_FALSE(
            SaveStores::Store()->SaveBool("x", true, SaveKeys::StoreFile(file), GameControl::GetSaveSettings()));
        EXPECT_FALSE(SaveStores::Legacy()->Exists(SaveKeys::File(file)));
    }
    EXPECT_FALSE(fs::exists(dir_ / "SaveGame" / "escape.es"));
    EXPECT_FALSE(fs::exists(dir_ / "escape.es"));
    EXPECT_FALSE(fs::exists(dir_ / "SaveGame" / "escape.es3"));
    for (const platform::LogEntry& entry : log.Entries()) {
        EXPECT_EQ(entry.message.find(kPassword), std::string::npos) << entry.message;
    }
}

TEST_F(GameControlTest, SnapshotsOfALevelAndAWorld) {
    Start({4});
    Progress(0, 3).SaveCompletedLevel({2, 1});
    SaveSystem::SaveData(Progress(0, 3));
    SaveSystem::SaveData(Keeper(0));
    EXPECT_TRUE(fs::exists(File("level_Data/level_0_3.tamo")));
    EXPECT_TRUE(fs::exists(File("level_manager_Data/level_0.tamo")));

    // Spoils the live record first; otherwise the checks below would pass even if the snapshot
    // restored nothing.
    Level(0, 3).levelAcheived = false;
    Level(0, 3).starValue = {-1, -1, -1};
    // Loading only returns the data. The record changes when ISetAttributes applies it, so the two
    // steps are checked apart.
    const LoadDataCallback loaded = SaveSystem::LoadData(Progress(0, 3));
    ASSERT_TRUE(loaded.loadSuccess);
    ASSERT_TRUE(Progress(0, 3).ISetAttributes(*loaded.data));
    EXPECT_TRUE(Level(0, 3).levelAcheived);
    EXPECT_EQ(Level(0, 3).starValue, (std::vector<int>{2, 1, -1}));

    // A record of another kind is refused and changes nothing.
    const LoadDataCallback world = SaveSystem::LoadData(Keeper(0));
    // The world's snapshot is sound and loads. The mismatch is found only by ISetAttributes, which
    // must return false before it changes a field.
    ASSERT_TRUE(world.loadSuccess);
    platform::LogCapture log;
    EXPECT_FALSE(Progress(0, 3).ISetAttributes(*world.data));
    EXPECT_TRUE(Level(0, 3).levelAcheived);

    SaveSystem::DeleteData(Progress(0, 3));
    EXPECT_FALSE(fs::exists(File("level_Data/level_0_3.tamo")));
}

TEST_F(GameControlTest, MissingAndDamagedSnapshots) {
    // World 1 has three levels, so Progress(1, 2) is its last one and exists, although no snapshot
    // of it was ever saved.
    Start({0, 3});
    platform::LogCapture log;
    const LoadDataCallback missing = SaveSystem::LoadData(Progress(1, 2));
    EXPECT_FALSE(missing.loadSuccess);
    EXPECT_FALSE(missing.data.has_value());
    // The path follows the text with no space between them, and the message must come exactly
    // once.
    EXPECT_EQ(log.Count("save file not found" + File("level_Data/level_1_2.tamo").string()), 1);

    WriteBytes(File("level_Data/level_1_2.tamo"), "not a snapshot");
    const LoadDataCallback damaged = SaveSystem::LoadData(Progress(1, 2));
    EXPECT_FALSE(damaged.loadSuccess);
    EXPECT_FALSE(damaged.data.has_value());
    // An unreadable snapshot is kept under a new name, whereas a missing one only leads to the log
    // line.
    EXPECT_TRUE(fs::exists(File("level_Data/level_1_2.tamo.corrupt")));
}

TEST_F(GameControlTest, ASnapshotThatCannotBeWrittenIsLogged) {
    Start({1});
    // A plain file with the folder's name makes the write fail on any system, without relying on
    // access rights.
    WriteBytes(File("level_Data"), "a file where the folder should be");
    platform::LogCapture log;
    SaveSystem::SaveData(Progress(0, 0));
    // Has to be an ASSERT, because calling back() on an empty list is undefined.
    ASSERT_FALSE(log.Entries().empty());
    EXPECT_EQ(log.Entries().back().level, platform::LogLevel::Error);
    EXPECT_TRUE(log.Entries().back().message.starts_with("Error Loading Save "));
}

}  // namespace
}  // namespace progress_test

namespace progress_test {
namespace {

TEST_F(GameControlTest, NothingIsSavedOnceTheControlObjectIsGone) {
    Start({1});
    // Destroying the world takes the control object with it, and that closes the stores.
    world_.reset();
    EXPECT_FALSE(SaveStores::IsOpen());
    // With the folder gone, any later write would have to create it again and so be seen.
    fs::remove_all(dir_ / "SaveGame");
    platform::LogCapture log;
    // The counters are static and can still be called after the world has gone; the save they
    // attempt is dropped with a log line.
    StatsBase::IncreaseLevelCount();
    EXPECT_FALSE(fs::exists(dir_ / "SaveGame"));
    EXPECT_TRUE(log.Contains("saving is off"));
}

}  // namespace
}  // namespace progress_test
