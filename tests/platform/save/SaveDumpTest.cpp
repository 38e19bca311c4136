/*
 * Checks SaveDump::Dump, which turns a save directory into one JSON object with a "legacy" and a
 * "store" part, each mapping file to entry to value. The tests fill a directory through the two
 * store classes, or write raw bytes, and then dump it with a single password. The dump must decode
 * what it can, skip what it cannot and change nothing on disk. The password must not appear in the
 * result.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SaveTestSupport.h"
#include "platform/core/Log.h"
#include "platform/save/AtomicFile.h"
#include "platform/save/LegacySaveStore.h"
#include "platform/save/SaveDump.h"
#include "platform/save/SaveStore.h"
#include "platform/save/Snapshot.h"

namespace {

using platform::SaveDump;
using save_test::WriteBytes;

class SaveDumpTest : public save_test::SaveDirTest {};

const std::string kPassword = "pw-secret";

TEST_F(SaveDumpTest, ShowsBothStoresDecryptedWithoutThePassword) {
    platform::LegacySaveStore legacy(dir_);
    platform::SaveStore store(dir_);
    const std::string obfuscate = "&encrypt=true&encryptiontype=obfuscate&password=" + kPassword;
    // Written under the password plus the digit "1", while Dump below receives the password
    // without it. The entry must still be decoded.
    ASSERT_TRUE(legacy.SaveBool("SaveGame/01/Levels/0_3.es?tag=levelUnlocked" + obfuscate + "1", true));
    ASSERT_TRUE(legacy.SaveIntList("SaveGame/01/Levels/0_3.es?tag=starValue", {2, -1, -1}));
    ASSERT_TRUE(legacy.SaveInt("SaveGame/01/Worlds/currentWorldSelected.es", 3));
    ASSERT_TRUE(
        store.SaveBool("levelUnlocked", true, "SaveGame/01/Levels/0_3.es3", platform::SaveSettings::Aes(kPassword)));
    ASSERT_TRUE(store.SaveInt("levelsPlayed", 8, "SaveGame/01/StatManager.es3"));
    // Bookkeeping files that are not part of either store.
    std::string error;
    // Stages "half" for StatManager.es3 without completing the replacement, so the dump must still
    // show the 8 saved before.
    ASSERT_TRUE(platform::AtomicFile::Stage(File("StatManager.es3"), "half", error));
    WriteBytes(File("Sound.es.corrupt"), "old");
    ASSERT_TRUE(platform::Snapshot::Write(File("level_Data/level_0_3.tamo"), {{"a", 1}}).ok);

    // Opened only after the setup, so the empty log at the end speaks for Dump alone: skipping
    // bookkeeping files is not worth a warning.
    platform::LogCapture log;
    const nlohmann::json dump = SaveDump::Dump(dir_, kPassword);
    // Paths are relative to SaveGame/01. An entry saved without a tag appears under the empty
    // name, as with currentWorldSelected.
    const nlohmann::json expected = {
        {"legacy",
         {{"Levels/0_3.es", {{"levelUnlocked", true}, {"starValue", {2, -1, -1}}}},
          {"Worlds/currentWorldSelected.es", {{"", 3}}}}},
        {"store", {{"Levels/0_3.es3", {{"levelUnlocked", true}}}, {"StatManager.es3", {{"levelsPlayed", 8}}}}},
    };
    EXPECT_EQ(dump, expected);
    EXPECT_EQ(dump.dump().find(kPassword), std::string::npos);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SaveDumpTest, UnreadableFilesAreLeftOutWithAWarningAndLeftAlone) {
    platform::SaveStore store(dir_);
    ASSERT_TRUE(store.SaveInt("levelsPlayed", 8, "SaveGame/01/StatManager.es3"));
    // Sealed under a different password from the one given to Dump, so it is intact but cannot be
    // opened.
    ASSERT_TRUE(store.SaveBool("worldUnlocked", true, "SaveGame/01/World.es3", platform::SaveSettings::Aes("other")));
    WriteBytes(File("Broken.es"), "{nope");

    platform::LogCapture log;
    const nlohmann::json dump = SaveDump::Dump(dir_, kPassword);
    // One unreadable file must not cost the others: StatManager.es3 is still listed in full.
    EXPECT_EQ(dump["store"], (nlohmann::json{{"StatManager.es3", {{"levelsPlayed", 8}}}}));
    EXPECT_TRUE(dump["legacy"].empty());
    EXPECT_TRUE(log.Contains(File("World.es3").string()));
    EXPECT_TRUE(log.Contains(File("Broken.es").string()));
    // The stores put a .corrupt copy beside a file they cannot read. Dump must only look, so no
    // such copy may appear.
    EXPECT_FALSE(std::filesystem::exists(File("Broken.es.corrupt")));
}

TEST_F(SaveDumpTest, AnEmptySaveDirectoryDumpsEmptyStores) {
    // The directory does not exist at all. Both parts must still be there as empty objects, not
    // null or absent, so callers can iterate over them without a check.
    EXPECT_EQ(SaveDump::Dump(dir_ / "never-created", kPassword),
              (nlohmann::json{{"legacy", nlohmann::json::object()}, {"store", nlohmann::json::object()}}));
}

}  // namespace
