#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "platform/core/Log.h"
#include "platform/save/LegacySaveStore.h"

namespace {

using platform::LegacySaveStore;
using platform::LogCapture;
using save_test::FilesBelow;
using save_test::ReadBytes;
using save_test::WriteBytes;

// The password value has to stay last in this string, because LevelKey extends it by appending to
// the end.
const std::string kObfuscate = "encrypt=true&encryptiontype=obfuscate&password=qelvimbo";

// The digit lands directly behind the password, so it becomes the password's last character and
// not a parameter of its own. Two keys with the same tag but digits "0" and "1" therefore name the
// same entry under different passwords.
std::string LevelKey(const std::string& tag, const std::string& digit) {
    return "SaveGame/01/Levels/0_3.es?tag=" + tag + "&" + kObfuscate + digit;
}

class LegacySaveStoreTest : public save_test::SaveDirTest {
protected:
    // Returns by value, so it checks with EXPECT: the ASSERT macros need a function returning
    // void. A failed Initialise is recorded, but the test goes on with that store.
    LegacySaveStore NewStore() const {
        LegacySaveStore store(dir_);
        EXPECT_TRUE(store.Initialise());
        return store;
    }
};

TEST_F(LegacySaveStoreTest, ValuesWrittenByOneStoreReadBackInAFreshOne) {
    const std::string untaggedObfuscated = "SaveGame/01/Worlds/currentWorldSelected.es?" + kObfuscate;
    {
        LegacySaveStore writer = NewStore();
        EXPECT_TRUE(writer.SaveBool(LevelKey("levelUnlocked", "1"), true));
        // The list mixes a positive number, a negative one and zero, and -70000 below does not fit
        // in 16 bits, so a lost sign or a narrowed value would show.
        EXPECT_TRUE(writer.SaveIntList("SaveGame/01/Levels/0_3.es?tag=starValue", {2, -1, 0}));
        EXPECT_TRUE(writer.SaveInt("SaveGame/01/StatManager.es?tag=levelsPlayed", -70000));
        EXPECT_TRUE(writer.SaveInt(untaggedObfuscated, 5));
        EXPECT_TRUE(writer.SaveBool("SaveGame/01/Tamo/eyes.es", true));
    }
    // The writer is gone by now, so these values can only come from disk. Each scalar default
    // differs from what was stored; a failed load cannot pass as a good one.
    LegacySaveStore reader = NewStore();
    EXPECT_TRUE(reader.LoadBool(LevelKey("levelUnlocked", "1"), false));
    EXPECT_EQ(reader.LoadIntList("SaveGame/01/Levels/0_3.es?tag=starValue"), (std::vector<std::int32_t>{2, -1, 0}));
    EXPECT_EQ(reader.LoadInt("SaveGame/01/StatManager.es?tag=levelsPlayed", 0), -70000);
    EXPECT_EQ(reader.LoadInt(untaggedObfuscated, 0), 5);
    EXPECT_TRUE(reader.LoadBool("SaveGame/01/Tamo/eyes.es", false));
}

TEST_F(LegacySaveStoreTest, ObfuscatedBooleanReadsBackWhateverThePasswordDigit) {
    LegacySaveStore store = NewStore();
    // Each case writes with one digit and reads with the other, once for true and once for false.
    struct Case {
        const char* tag;
        bool written;
        const char* writeDigit;
        const char* readDigit;
    };
    for (const Case& c : {Case{"levelUnlocked", true, "1", "0"}, Case{"levelAcheived", false, "0", "1"}}) {
        ASSERT_TRUE(store.SaveBool(LevelKey(c.tag, c.writeDigit), c.written));
        LegacySaveStore fresh = NewStore();
        // The default is the opposite of the written value. For levelUnlocked, true is written
        // under digit 1 and read under digit 0 with default false, so true comes back only if the
        // stored value was really decoded.
        EXPECT_EQ(fresh.LoadBool(LevelKey(c.tag, c.readDigit), !c.written), c.written) << c.tag;
    }
}

// Only the trailing digit is forgiven, as the test above shows; a wholly different password must
// fail. The raw file is searched too, because the password must not reach the disk.
TEST_F(LegacySaveStoreTest, ObfuscationDependsOnThePasswordAndNeverStoresIt) {
    LegacySaveStore store = NewStore();
    ASSERT_TRUE(store.SaveBool(LevelKey("levelUnlocked", "1"), true));
    const std::string text = ReadBytes(File("Levels/0_3.es"));
    EXPECT_EQ(text.find("qelvimbo"), std::string::npos);

    LogCapture log;
    const std::string otherPassword =
        "SaveGame/01/Levels/0_3.es?tag=levelUnlocked&encrypt=true"
        "&encryptiontype=obfuscate&password=zz";
    // The stored value is true, so false here means the default was used. The log has to name the
    // file so the failure can be traced, yet must not repeat the password taken from the key.
    EXPECT_FALSE(store.LoadBool(otherPassword, false));
    EXPECT_TRUE(log.Contains(File("Levels/0_3.es").string()));
    EXPECT_FALSE(log.Contains("zz"));
}

TEST_F(LegacySaveStoreTest, ATaggedSaveReplacesOnlyItsEntry) {
    LegacySaveStore store = NewStore();
    const std::string played = "SaveGame/01/StatManager.es?tag=levelsPlayed";
    const std::string flowers = "SaveGame/01/StatManager.es?tag=flowersCollected";
    ASSERT_TRUE(store.SaveInt(played, 1));
    ASSERT_TRUE(store.SaveInt(flowers, 10));
    // The second save of levelsPlayed must overwrite 1 with 2 and carry the neighbouring 10 over
    // unchanged, which means a tagged save keeps the file's other entries.
    ASSERT_TRUE(store.SaveInt(played, 2));
    EXPECT_EQ(store.LoadInt(played, 0), 2);
    EXPECT_EQ(store.LoadInt(flowers, 0), 10);

    // A key without a tag names a file of one value: it replaces the whole file.
    ASSERT_TRUE(store.SaveInt("SaveGame/01/StatManager.es", 7));
    EXPECT_EQ(store.LoadInt("SaveGame/01/StatManager.es", 0), 7);
    EXPECT_FALSE(store.Exists(flowers));
}

TEST_F(LegacySaveStoreTest, ExistsAnswersForFilesAndTags) {
    LegacySaveStore store = NewStore();
    EXPECT_FALSE(store.Exists("SaveGame/01/Levels/0_3.es"));
    // Saves false on purpose: existence is about the entry being there, not about its value. The
    // tag is then found by a key without any password.
    ASSERT_TRUE(store.SaveBool(LevelKey("levelUnlocked", "0"), false));
    EXPECT_TRUE(store.Exists("SaveGame/01/Levels/0_3.es"));
    EXPECT_TRUE(store.Exists("SaveGame/01/Levels/0_3.es?tag=levelUnlocked"));
    EXPECT_FALSE(store.Exists("SaveGame/01/Levels/0_3.es?tag=starValue"));

    // The tag names an entry that was never saved, and still the whole file goes: DeleteFile works
    // on the file and disregards the tag.
    EXPECT_TRUE(store.DeleteFile("SaveGame/01/Levels/0_3.es?tag=starValue"));
    EXPECT_FALSE(store.Exists("SaveGame/01/Levels/0_3.es"));
    EXPECT_TRUE(store.DeleteFile("SaveGame/01/Levels/0_3.es"));  // already gone is fine
}

TEST_F(LegacySaveStoreTest, MissingValuesGiveTheDefaultQuietly) {
    LegacySaveStore store = NewStore();
    // Puts a real file with another tag in place, so the loads below cover both a missing entry in
    // an existing file and a missing file.
    ASSERT_TRUE(store.SaveInt("SaveGame/01/Sound.es?tag=music", 1));
    LogCapture log;
    EXPECT_TRUE(store.LoadBool("SaveGame/01/Nothing.es?tag=x", true));
    EXPECT_EQ(store.LoadInt("SaveGame/01/Sound.es?tag=effects", 3), 3);
    EXPECT_EQ(store.LoadIntList("SaveGame/01/Nothing.es", {-1, -1, -1}), (std::vector<std::int32_t>{-1, -1, -1}));
    // Missing data is the normal state of a new game, so it must not produce even a warning.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(LegacySaveStoreTest, AValueOfAnotherKindGivesTheDefaultAndALog) {
    LegacySaveStore store = NewStore();
    ASSERT_TRUE(store.SaveInt("SaveGame/01/Sound.es?tag=music", 1));
    ASSERT_TRUE(store.SaveBool("SaveGame/01/Sound.es?tag=effects", true));
    ASSERT_TRUE(store.SaveBool(LevelKey("levelUnlocked", "1"), true));

    LogCapture log;
    // The stored int 1 could also be taken for true, which equals the default. The exact log count
    // below is what shows the mismatch was noticed and not converted.
    EXPECT_TRUE(store.LoadBool("SaveGame/01/Sound.es?tag=music", true));
    EXPECT_EQ(store.LoadIntList("SaveGame/01/Sound.es?tag=effects", {9}), std::vector<std::int32_t>{9});
    // Stored obfuscated, asked for in the clear: the bytes cannot be trusted either way.
    EXPECT_FALSE(store.LoadBool("SaveGame/01/Levels/0_3.es?tag=levelUnlocked", false));
    // One warning for each of the three mismatched loads. A wrong kind is a Warning, while a file
    // that cannot be read at all is an Error in the next test.
    EXPECT_EQ(log.Entries().size(), 3u);
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.level, platform::LogLevel::Warning) << entry.message;
    EXPECT_TRUE(log.Contains(File("Sound.es").string()));
    // The good entries of the same file still read.
    EXPECT_EQ(store.LoadInt("SaveGame/01/Sound.es?tag=music", 0), 1);
    // The .corrupt file is a copy: Sound.es itself stayed in place and has just answered a load.
    EXPECT_TRUE(std::filesystem::exists(File("Sound.es.corrupt")));
}

TEST_F(LegacySaveStoreTest, ADamagedFileIsKeptAsideAndAnsweredWithDefaults) {
    // Valid JSON cut off in the middle of a field name, as an interrupted write might leave it.
    const std::string damaged = "{\"format\":\"tamo-legacy-save\",\"version\":1,\"entr";
    WriteBytes(File("Sound.es"), damaged);
    LegacySaveStore store = NewStore();
    {
        LogCapture log;
        // A file that cannot be read counts as not existing, even though it is on disk.
        EXPECT_FALSE(store.Exists("SaveGame/01/Sound.es"));
        EXPECT_EQ(store.LoadInt("SaveGame/01/Sound.es?tag=music", 4), 4);
        EXPECT_TRUE(log.Contains("cannot read save file " + File("Sound.es").string()));
        EXPECT_EQ(log.Entries().front().level, platform::LogLevel::Error);
    }
    // Saving over the damaged file must work and start a new one. The checks after it show that
    // the damaged bytes survive exactly in the .corrupt file and that no temporary file is left
    // behind.
    ASSERT_TRUE(store.SaveInt("SaveGame/01/Sound.es?tag=music", 1));
    EXPECT_EQ(store.LoadInt("SaveGame/01/Sound.es?tag=music", 0), 1);
    EXPECT_EQ(ReadBytes(File("Sound.es.corrupt")), damaged);
    EXPECT_EQ(FilesBelow(SaveFolder()), (std::vector<std::string>{"Sound.es", "Sound.es.corrupt"}));
}

TEST_F(LegacySaveStoreTest, KeysThatLeaveTheSaveFolderOrAreMalformedAreRefused) {
    // The first two keys would resolve to this very path if ".." were followed: two steps up from
    // SaveGame/01, or three from SaveGame/01/Levels, both end in dir_.
    const std::string outside = (dir_ / "outside.es").string();
    // The first group is about paths: climbing out, an absolute path behind the prefix (joining an
    // absolute std::filesystem path discards the folder before it), a foreign root and no file
    // name. The second is about parameters: an empty tag, an unknown name, an unsupported
    // encryption type, a missing password, "&" where "?" belongs, and a bare word.
    const std::vector<std::string> keys = {
        "SaveGame/01/../../outside.es?tag=a",
        "SaveGame/01/Levels/../../../outside.es",
        "SaveGame/01//" + outside,
        outside,
        "Other/01/x.es",
        "SaveGame/01/",
        "SaveGame/01/x.es?tag=",
        "SaveGame/01/x.es?tags=a",
        "SaveGame/01/x.es?tag=a&encrypt=true&encryptiontype=aes&password=secretpw",
        "SaveGame/01/x.es?tag=a&encrypt=true&encryptiontype=obfuscate",
        "SaveGame/01/x.es&encrypt=true&encryptiontype=obfuscate&password=secretpw",
        "SaveGame/01/x.es?tag=a&secretpw",
    };
    LegacySaveStore store = NewStore();
    for (const std::string& key : keys) {
        // A new capture for each key, so one key's refusal message cannot satisfy the check for
        // the next.
        LogCapture log;
        EXPECT_FALSE(store.SaveInt(key, 1)) << key;
        EXPECT_EQ(store.LoadInt(key, 42), 42) << key;
        EXPECT_FALSE(store.Exists(key)) << key;
        // Refusal reports false, unlike deleting a file that is already gone, which reports true.
        EXPECT_FALSE(store.DeleteFile(key)) << key;
        EXPECT_TRUE(log.Contains("refused save key")) << key;
        EXPECT_FALSE(log.Contains("secretpw")) << key;
    }
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_TRUE(FilesBelow(dir_).empty());
}

TEST_F(LegacySaveStoreTest, APasswordHoldingQuerySignsStillParses) {
    LegacySaveStore store = NewStore();
    // The password here is "p&q=r". Splitting at each "&" would yield an unknown parameter q, and
    // unknown parameters are refused, so a successful save shows the password runs to the end of
    // the key.
    const std::string key = "SaveGame/01/x.es?tag=a&encrypt=true&encryptiontype=obfuscate&password=p&q=r";
    ASSERT_TRUE(store.SaveInt(key, 77));
    EXPECT_EQ(store.LoadInt(key, 0), 77);
    EXPECT_TRUE(store.Exists("SaveGame/01/x.es?tag=a"));
}

}  // namespace
