// The player's hint setting, kept in both save stores.
#include <gtest/gtest.h>

#include <filesystem>

#include "board/XManager.h"
#include "platform/save/LegacySaveStore.h"
#include "platform/save/SaveStore.h"
#include "progress/SaveStores.h"

namespace {

class SaveFolder {
public:
    // The process id keeps test processes running side by side apart. Leftovers are deleted before
    // the stores open, so each test begins as a first run.
    SaveFolder() : path_(std::filesystem::temp_directory_path() / ("tamo-board-hints-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        SaveStores::Open(path_);
    }
    ~SaveFolder() {
        // The stores are closed before their folder is deleted from under them.
        SaveStores::Close();
        std::filesystem::remove_all(path_);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace

TEST(HintSetting, AFirstRunStartsWithHintsOnAndWritesBothStores) {
    SaveFolder folder;
    XManager board;
    // Set against the expected result, so that the true below must come from ILoadMethod.
    board.hintActive = false;
    board.ILoadMethod();
    EXPECT_TRUE(board.hintActive);
    EXPECT_TRUE(SaveStores::LegacyExists("SaveGame/01/XManager.es"));
    // The fallback is the opposite of the expected value, so a missing entry fails the check.
    EXPECT_TRUE(SaveStores::Store()->LoadBool("hintActive", "SaveGame/01/XManager.es3", false));
}

TEST(HintSetting, TheToggleIsSavedAndReadBackAndResetDeletesIt) {
    SaveFolder folder;
    {
        // This board is gone before the next one loads, so the setting can only arrive through the
        // stores.
        XManager board;
        board.ILoadMethod();
        board.SetHintToggle(false);
    }
    XManager again;
    again.ILoadMethod();
    EXPECT_FALSE(again.hintActive);
    EXPECT_FALSE(SaveStores::Store()->LoadBool("hintActive", "SaveGame/01/XManager.es3", true));
    again.IResetSave();
    EXPECT_TRUE(again.hintActive);
    EXPECT_FALSE(SaveStores::LegacyExists("SaveGame/01/XManager.es"));
    const auto record = again.IGetAttributes();
    EXPECT_EQ(record.type, "Settings_XManager");
    XManager copy;
    // Starts opposite to the record, which was taken after the reset and holds true. A record of
    // another type is refused.
    copy.hintActive = false;
    EXPECT_TRUE(copy.ISetAttributes(record));
    EXPECT_TRUE(copy.hintActive);
    EXPECT_FALSE(copy.ISetAttributes({"LevelSaveData", {}}));
}
