/*
 * Exercises SaveStore, which keeps typed values by key in JSON files, either plain or sealed with
 * AES under a password. Tests write through one store and read through a fresh one, or alter the
 * bytes on disk in between to see how the next load reacts. The shared expectation is that a load
 * which cannot be answered returns the caller's default, logs the reason and keeps the unreadable
 * bytes in a .corrupt file beside the original. Other tests cover changes made by a second store,
 * keys derived ahead of time and paths outside the save folder.
 */
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "SaveTestSupport.h"
#include "platform/core/Log.h"
#include "platform/save/SaveStore.h"

namespace {

using platform::LogCapture;
using platform::SaveSettings;
using platform::SaveStore;
using save_test::FilesBelow;
using save_test::ReadBytes;
using save_test::WriteBytes;

const std::string kLevelFile = "SaveGame/01/Levels/0_3.es3";

class SaveStoreTest : public save_test::SaveDirTest {
protected:
    // Uses EXPECT because a function that returns a value cannot use the ASSERT macros. A failed
    // Initialise marks the test as failed without stopping it.
    SaveStore NewStore() const {
        SaveStore store(dir_);
        EXPECT_TRUE(store.Initialise());
        return store;
    }

    // A level file sealed with the default password, holding one value of each kind.
    void WriteSealedLevel() const {
        // An ASSERT that fails here leaves only this helper; the calling test carries on, already
        // marked as failed.
        SaveStore store = NewStore();
        ASSERT_TRUE(store.SaveBool("levelUnlocked", true, kLevelFile, aes_));
        ASSERT_TRUE(store.SaveIntList("starValue", {1, 2, -1}, kLevelFile, aes_));
    }

    const SaveSettings aes_ = SaveSettings::Aes("qelvimbo");
};

TEST_F(SaveStoreTest, PlainAndSealedValuesReadBackInAFreshStore) {
    {
        SaveStore writer = NewStore();
        ASSERT_TRUE(writer.SaveInt("levelsPlayed", 12, "SaveGame/01/StatManager.es3"));
        // The second save into the same file must keep the first key, which the reader checks
        // below.
        ASSERT_TRUE(writer.SaveInt("flowersCollected", 30, "SaveGame/01/StatManager.es3"));
        ASSERT_TRUE(writer.SaveBool("levelUnlocked", true, kLevelFile, aes_));
        ASSERT_TRUE(writer.SaveBool("levelAcheived", false, kLevelFile, aes_));
        ASSERT_TRUE(writer.SaveIntList("starValue", {0, 3, -1}, kLevelFile, aes_));
    }
    SaveStore reader = NewStore();
    EXPECT_EQ(reader.LoadInt("levelsPlayed", "SaveGame/01/StatManager.es3", 0), 12);
    EXPECT_EQ(reader.LoadInt("flowersCollected", "SaveGame/01/StatManager.es3", 0), 30);
    EXPECT_TRUE(reader.LoadBool("levelUnlocked", kLevelFile, false, aes_));
    // The default is true, so false can only come from the file.
    EXPECT_FALSE(reader.LoadBool("levelAcheived", kLevelFile, true, aes_));
    EXPECT_EQ(reader.LoadIntList("starValue", kLevelFile, {}, aes_), (std::vector<std::int32_t>{0, 3, -1}));

    // Plain files are readable JSON; sealed ones show neither their keys nor the password.
    const auto plain = nlohmann::json::parse(ReadBytes(File("StatManager.es3")));
    // Pins the layout on disk: each entry sits under "values" as an object whose "value" member
    // holds the number.
    EXPECT_EQ(plain["values"]["levelsPlayed"]["value"], 12);
    const std::string sealed = ReadBytes(File("Levels/0_3.es3"));
    EXPECT_EQ(sealed.find("levelUnlocked"), std::string::npos);
    EXPECT_EQ(sealed.find("qelvimbo"), std::string::npos);
}

TEST_F(SaveStoreTest, ASealedFileDoesNotOpenWithAnotherPassword) {
    WriteSealedLevel();
    SaveStore store = NewStore();
    // Kept for comparison, so the .corrupt copy can be shown to hold exactly the bytes that failed
    // to open.
    const std::string before = ReadBytes(File("Levels/0_3.es3"));
    LogCapture log;
    EXPECT_FALSE(store.LoadBool("levelUnlocked", kLevelFile, false, SaveSettings::Aes("other")));
    // Leaving the settings out means plain, and a sealed file must not open that way either.
    EXPECT_FALSE(store.LoadBool("levelUnlocked", kLevelFile, false));  // no password at all
    EXPECT_TRUE(log.Contains(File("Levels/0_3.es3").string()));
    EXPECT_FALSE(log.Contains("qelvimbo"));
    EXPECT_EQ(ReadBytes(File("Levels/0_3.es3.corrupt")), before);
    EXPECT_TRUE(store.LoadBool("levelUnlocked", kLevelFile, false, aes_));  // the file itself is untouched
}

TEST_F(SaveStoreTest, ATamperedOrTruncatedSealedFileIsDetectedKeptAndAnsweredWithDefaults) {
    struct Case {
        const char* name;
        std::function<std::string(std::string)> damage;
    };
    // Changes one digit in the middle of a hex field: "0" becomes "1", anything else becomes "0".
    // The field always differs afterwards but keeps its length and stays valid hex, so the damage
    // has to be found by the cipher's check and not by the parser. The field name is held as a
    // pointer, which is fine for the string literals passed here.
    const auto flipHexDigit = [](const char* field) {
        return [field](const std::string& text) {
            auto document = nlohmann::json::parse(text);
            std::string hex = document[field];
            hex[hex.size() / 2] = hex[hex.size() / 2] == '0' ? '1' : '0';
            document[field] = hex;
            return document.dump();
        };
    };
    // The first four cases leave a well-formed JSON document with one altered field. The last two
    // leave text that does not parse, one half a document and one with no bytes at all.
    const std::vector<Case> cases = {
        {"data", flipHexDigit("data")},
        {"tag", flipHexDigit("tag")},
        {"salt", flipHexDigit("salt")},
        {"iterations",
         [](const std::string& text) {
             auto document = nlohmann::json::parse(text);
             document["iterations"] = 1;
             return document.dump();
         }},
        {"truncated", [](const std::string& text) { return text.substr(0, text.size() / 2); }},
        {"emptied", [](const std::string&) { return std::string(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous round, including its .corrupt file, which could otherwise stand in
        // for the one this round has to produce.
        std::filesystem::remove_all(SaveFolder());
        WriteSealedLevel();
        const std::string damaged = c.damage(ReadBytes(File("Levels/0_3.es3")));
        WriteBytes(File("Levels/0_3.es3"), damaged);

        // Created after the damage is done, so it has no earlier good read to fall back on.
        SaveStore store = NewStore();
        LogCapture log;
        EXPECT_FALSE(store.LoadBool("levelUnlocked", kLevelFile, false, aes_));
        EXPECT_EQ(store.LoadIntList("starValue", kLevelFile, {-1, -1, -1}, aes_),
                  (std::vector<std::int32_t>{-1, -1, -1}));
        EXPECT_TRUE(log.Contains("cannot read save file " + File("Levels/0_3.es3").string()));

        // The next write starts a fresh file; the damaged one stays beside it.
        ASSERT_TRUE(store.SaveBool("levelAcheived", true, kLevelFile, aes_));
        // The fresh file must be fully usable under the same password, not merely written without
        // error.
        EXPECT_TRUE(store.LoadBool("levelAcheived", kLevelFile, false, aes_));
        EXPECT_EQ(ReadBytes(File("Levels/0_3.es3.corrupt")), damaged);
    }
}

// Guards against a store answering from what it read before. It runs once for plain files and once
// for sealed ones.
TEST_F(SaveStoreTest, AFileRewrittenBehindTheStoreIsReadAsItNowStands) {
    for (const SaveSettings& settings : {SaveSettings{}, aes_}) {
        SaveStore reader = NewStore();
        ASSERT_TRUE(reader.SaveInt("levelsPlayed", 12, kLevelFile, settings));
        EXPECT_EQ(reader.LoadInt("levelsPlayed", kLevelFile, 0, settings), 12);
        EXPECT_EQ(reader.LoadInt("levelsPlayed", kLevelFile, 0, settings), 12) << "read again, the same";
        // A second, temporary store does the writing, so the reader is not told of the change. 12
        // and 13 have the same number of digits, so the size of a plain file does not give it
        // away.
        ASSERT_TRUE(NewStore().SaveInt("levelsPlayed", 13, kLevelFile, settings));
        EXPECT_EQ(reader.LoadInt("levelsPlayed", kLevelFile, 0, settings), 13);
        // What was read under one password must not be served under another. The sealed file gives
        // the default 0; the plain one ignores the password and gives 13.
        EXPECT_EQ(reader.LoadInt("levelsPlayed", kLevelFile, 0, SaveSettings::Aes("other")),
                  settings.encryption == platform::SaveEncryption::Aes ? 0 : 13)
            << "read under other settings, it opens as those allow";
        // Removes the file so that the sealed round does not start on top of the plain one.
        ASSERT_TRUE(reader.DeleteFile(kLevelFile));
    }
}

TEST_F(SaveStoreTest, AKeyDerivedAheadOpensTheFilesItWasDerivedFor) {
    WriteSealedLevel();
    const std::string sealed = ReadBytes(File("Levels/0_3.es3"));
    // KeyOf reads the salt and the iteration count from the file text without needing the
    // password. Those two, with the password, are what DeriveAhead takes.
    const auto key = platform::SaveStoreFile::KeyOf(sealed);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->first.size(), platform::SaveCipher::kSaltBytes);
    EXPECT_EQ(key->second, platform::SaveCipher::kDefaultIterations);
    // A plain save has nothing to derive, and text that is no save at all must give no value
    // instead of throwing.
    EXPECT_FALSE(platform::SaveStoreFile::KeyOf(R"({"format":"tamo-save","version":1,"encryption":"none"})"));
    EXPECT_FALSE(platform::SaveStoreFile::KeyOf("not a save"));
    // Derived for another password, it is not taken for this one; for this one, it opens the file.
    for (const std::string password : {"other", "qelvimbo"}) {
        // Salt and iteration count are the same in both rounds, so only the password tells the
        // derived keys apart. The wrong password goes first: its key must not be used when the
        // file is opened with aes_.
        platform::SaveCipher::DeriveAhead(password, key->first, key->second);
        SaveStore store = NewStore();
        EXPECT_TRUE(store.LoadBool("levelUnlocked", kLevelFile, false, aes_)) << password;
        EXPECT_EQ(store.LoadIntList("starValue", kLevelFile, {}, aes_), (std::vector<std::int32_t>{1, 2, -1}));
    }
}

TEST_F(SaveStoreTest, AValueOfAnotherKindGivesTheDefaultAndALog) {
    SaveStore store = NewStore();
    ASSERT_TRUE(store.SaveBool("music", true, "SaveGame/01/Sound.es3"));
    ASSERT_TRUE(store.SaveIntList("stars", {1}, "SaveGame/01/Sound.es3"));
    LogCapture log;
    EXPECT_EQ(store.LoadInt("music", "SaveGame/01/Sound.es3", 5), 5);
    EXPECT_FALSE(store.LoadBool("stars", "SaveGame/01/Sound.es3", false));
    EXPECT_EQ(log.Entries().size(), 2u);
    // The message has to name both the key and the file, since one file holds many keys.
    EXPECT_TRUE(log.Contains("\"music\" in save file " + File("Sound.es3").string()));
    EXPECT_TRUE(store.LoadBool("music", "SaveGame/01/Sound.es3", false));
}

TEST_F(SaveStoreTest, HandEditedValuesOutsideTheirKindAreRefused) {
    // 2147483648 is one more than the largest 32-bit signed int, 2147483647, so it must be refused
    // and not wrapped to a negative number. The others are a fraction, a list of text, an unknown
    // type name and an entry with no value.
    const std::vector<std::pair<const char*, const char*>> values = {
        {"tooLarge", R"({"type":"int","value":2147483648})"},
        {"fraction", R"({"type":"int","value":1.5})"},
        {"listOfText", R"({"type":"intList","value":["a"]})"},
        {"unknownKind", R"({"type":"float","value":1})"},
        {"noValue", R"({"type":"bool"})"},
    };
    // A valid envelope around the bad entries, so the file itself opens and only the single values
    // are refused.
    nlohmann::json document = {{"format", "tamo-save"}, {"version", 1}, {"encryption", "none"}};
    for (const auto& [key, value] : values) document["values"][key] = nlohmann::json::parse(value);
    WriteBytes(File("Hand.es3"), document.dump());
    SaveStore store = NewStore();
    for (const auto& [key, value] : values) {
        LogCapture log;
        EXPECT_EQ(store.LoadInt(key, "SaveGame/01/Hand.es3", -5), -5) << key;
        EXPECT_EQ(store.LoadIntList(key, "SaveGame/01/Hand.es3", {}), std::vector<std::int32_t>{}) << key;
        // Each entry is loaded as an int and as a list, and each attempt must log. For tooLarge,
        // the first fails on its range and the second on its kind.
        EXPECT_EQ(log.Entries().size(), 2u) << key;
    }
}

TEST_F(SaveStoreTest, AFileOfANewerVersionIsKeptBeforeBeingReplaced) {
    // Well-formed, but with version 2 where the other documents here say 1. Data from a newer
    // program must not be lost when an older one saves over it.
    const std::string newer = R"({"format":"tamo-save","version":2,"encryption":"none","values":{}})";
    WriteBytes(File("StatManager.es3"), newer);
    SaveStore store = NewStore();
    LogCapture log;
    EXPECT_EQ(store.LoadInt("levelsPlayed", "SaveGame/01/StatManager.es3", 0), 0);
    EXPECT_TRUE(log.Contains("newer version"));
    ASSERT_TRUE(store.SaveInt("levelsPlayed", 1, "SaveGame/01/StatManager.es3"));
    // After the save has replaced the file, the newer document must still be there byte for byte.
    EXPECT_EQ(ReadBytes(File("StatManager.es3.corrupt")), newer);
}

TEST_F(SaveStoreTest, FilesCanBeTestedAndDeleted) {
    SaveStore store = NewStore();
    EXPECT_FALSE(store.FileExists("SaveGame/01/Sound.es3"));
    // Stores false so that FileExists and KeyExists cannot be answering with the value itself.
    ASSERT_TRUE(store.SaveBool("music", false, "SaveGame/01/Sound.es3"));
    EXPECT_TRUE(store.FileExists("SaveGame/01/Sound.es3"));
    EXPECT_TRUE(store.KeyExists("music", "SaveGame/01/Sound.es3"));
    EXPECT_FALSE(store.KeyExists("effects", "SaveGame/01/Sound.es3"));
    EXPECT_TRUE(store.DeleteFile("SaveGame/01/Sound.es3"));
    EXPECT_FALSE(store.FileExists("SaveGame/01/Sound.es3"));
}

TEST_F(SaveStoreTest, PathsThatLeaveTheSaveFolderAreRefused) {
    const std::string outside = (dir_ / "outside.es3").string();
    SaveStore store = NewStore();
    // Two paths climb out with "..", one puts an absolute path behind the prefix and one is
    // absolute from the start. They all aim at the same file directly under dir_.
    for (const std::string& file : {std::string("SaveGame/01/../../outside.es3"), "SaveGame/01//" + outside, outside,
                                    std::string("SaveGame/01/a/../../../outside.es3")}) {
        LogCapture log;
        EXPECT_FALSE(store.SaveInt("k", 1, file)) << file;
        EXPECT_EQ(store.LoadInt("k", file, 9), 9) << file;
        EXPECT_FALSE(store.FileExists(file)) << file;
        EXPECT_FALSE(store.DeleteFile(file)) << file;
        EXPECT_TRUE(log.Contains("refused save file")) << file;
    }
    // Checks the whole directory and not just the target, so a refused save may not leave a stray
    // file anywhere below it.
    EXPECT_TRUE(FilesBelow(dir_).empty());
}

}  // namespace
