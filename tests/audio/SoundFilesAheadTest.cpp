// The sound files read ahead on another thread: a start on the folder finds them as it would
// have read them, and a folder whose files are broken is refused with the same reason.
#include <gtest/gtest.h>

#include <filesystem>

#include "audio/SoundSystem.h"
#include "platform/Engine.h"
#include "support/Files.h"

namespace {

namespace fs = std::filesystem;

// A data folder of its own for each case: the files of a folder are read once for the process.
class SoundFilesAheadTest : public ::testing::Test {
protected:
    void SetUp() override { fs::copy(fs::path(TAMO_DATA_DIR) / "audio", dir_ / "audio"); }
    std::optional<std::string> StartSound() {
        platform::EngineOptions options;
        options.headless = true;
        options.dataDir = dir_.string();
        platform::Engine engine(options);
        const platform::CurrentWorldScope scope(engine.world());
        return engine.world().Get<audio::SoundSystem>().Start({});
    }
    const test_support::TempFolder folder_{"tamo-sound-ahead"};
    const fs::path& dir_ = folder_.path();
};

TEST_F(SoundFilesAheadTest, AStartFindsTheFilesReadAhead) {
    const audio::SoundFilesAhead ahead(dir_.string());
    EXPECT_EQ(StartSound(), std::nullopt);
}

TEST_F(SoundFilesAheadTest, ABrokenFolderIsRefusedAsWithoutIt) {
    fs::remove(dir_ / "audio" / "music.json");
    const std::optional<std::string> refused = [&] {
        const audio::SoundFilesAhead ahead(dir_.string());
        return StartSound();
    }();
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused, StartSound());
    EXPECT_NE(refused->find("audio/music is missing"), std::string::npos) << *refused;
}

}  // namespace
