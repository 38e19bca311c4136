// Where the save directory and the save password come from.
#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "platform/core/Log.h"
#include "platform/save/SavePassword.h"
#include "platform/save/SavePaths.h"

namespace {

using platform::SavePassword;
using platform::SavePaths;
using save_test::ScopedEnv;
using save_test::WriteBytes;

class SaveSettingsSourcesTest : public save_test::SaveDirTest {};

// The order of precedence is an explicit option, then XDG_DATA_HOME, then HOME. HOME stays set
// throughout, so the first two results show that it is really being passed over.
TEST_F(SaveSettingsSourcesTest, SaveDirectoryComesFromTheOptionThenXdgThenHome) {
    const std::string home = (dir_ / "home").string();
    const std::string data = (dir_ / "data").string();
    ScopedEnv homeEnv("HOME", home.c_str());
    {
        ScopedEnv xdg("XDG_DATA_HOME", data.c_str());
        EXPECT_EQ(SavePaths::ResolveSaveDirectory(dir_ / "chosen"), dir_ / "chosen");
        EXPECT_EQ(SavePaths::ResolveSaveDirectory(std::nullopt), dir_ / "data" / "tamo");
    }
    // A null, empty or relative XDG_DATA_HOME must fall through to HOME; the XDG convention has
    // relative paths ignored. The cast is needed because a bare nullptr has its own type, and the
    // list's element type could not be deduced.
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
        ScopedEnv unset("XDG_DATA_HOME", xdg);
        EXPECT_EQ(SavePaths::ResolveSaveDirectory(std::nullopt), dir_ / "home" / ".local" / "share" / "tamo");
    }
}

TEST_F(SaveSettingsSourcesTest, KeyPathsMapBelowTheSaveFolderOnly) {
    // The SaveGame/01 prefix is kept in the result, not stripped.
    EXPECT_EQ(SavePaths::FileForKeyPath(dir_, "SaveGame/01/Levels/Worlds/World0worldUnlocked.es"),
              dir_ / "SaveGame" / "01" / "Levels" / "Worlds" / "World0worldUnlocked.es");
    // Harmless noise is tidied: the "." and the doubled slash vanish, leaving a/b.es.
    EXPECT_EQ(SavePaths::FileForKeyPath(dir_, "SaveGame/01/./a//b.es"), dir_ / "SaveGame" / "01" / "a" / "b.es");
    // Any ".." is refused, even in "a/../b.es", which would stay inside the folder. A doubled
    // slash right after the prefix is refused as well, since the remainder is then an absolute
    // path. The last three keys name a folder and no file.
    for (const char* refused : {"SaveGame/01/..", "SaveGame/01/a/../b.es", "SaveGame/01//etc/passwd", "/etc/passwd",
                                "SaveGame/02/x.es", "SaveGame/01/", "SaveGame/01/.", "SaveGame/01/a/"}) {
        EXPECT_EQ(SavePaths::FileForKeyPath(dir_, refused), std::nullopt) << refused;
    }
    // The reverse mapping, whose result has the form of a key path again.
    EXPECT_EQ(SavePaths::RelativeToSaveFolder(dir_, dir_ / "SaveGame" / "01" / "Levels" / "0_1.es"),
              "SaveGame/01/Levels/0_1.es");
}

TEST_F(SaveSettingsSourcesTest, PasswordComesFromTheEnvironmentThenTheConfigThenTheDefault) {
    const std::string config = (dir_ / "config").string();
    ScopedEnv configHome("XDG_CONFIG_HOME", config.c_str());
    const auto configFile = dir_ / "config" / "tamo" / "config.json";
    EXPECT_EQ(SavePassword::ConfigFile(), configFile);
    {
        ScopedEnv env(SavePassword::kEnvironmentVariable, nullptr);
        EXPECT_EQ(SavePassword::Resolve(), "qelvimbo");
        // The first Resolve ran before this file existed, so the next one must read the config
        // anew and not reuse its earlier answer. The extra field must be ignored.
        WriteBytes(configFile, R"({"savePassword":"fromConfig","other":1})");
        EXPECT_EQ(SavePassword::Resolve(), "fromConfig");
    }
    // The config file is still in place, so this shows the environment winning over it.
    ScopedEnv env(SavePassword::kEnvironmentVariable, "fromEnv");
    EXPECT_EQ(SavePassword::Resolve(), "fromEnv");
}

TEST_F(SaveSettingsSourcesTest, AnUnusableConfigFallsBackToTheDefaultWithoutShowingItsText) {
    const auto file = dir_ / "config.json";
    // Four ways to be unusable: cut-off JSON, a number in place of text, a root that is not an
    // object, and an empty password.
    for (const char* text :
         {R"({"savePassword":"hunter2)", R"({"savePassword":12})", R"(["hunter2"])", R"({"savePassword":""})"}) {
        WriteBytes(file, text);
        platform::LogCapture log;
        EXPECT_EQ(SavePassword::FromConfigFile(file), std::nullopt) << text;
        EXPECT_TRUE(log.Contains(file.string())) << text;
        // A parse error that quoted its input would put the password into the log, so the message
        // may name the file but not its content.
        EXPECT_FALSE(log.Contains("hunter2")) << text;
    }
    // A valid config without the field, or no config at all, is an ordinary setup: no value and no
    // log entry.
    WriteBytes(file, R"({"language":"en"})");
    platform::LogCapture quiet;
    EXPECT_EQ(SavePassword::FromConfigFile(file), std::nullopt);
    EXPECT_EQ(SavePassword::FromConfigFile(dir_ / "missing.json"), std::nullopt);
    EXPECT_TRUE(quiet.Entries().empty());
}

}  // namespace
