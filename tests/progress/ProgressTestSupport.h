#pragma once
// A fresh save folder per test, a game-control object on it, and the world keepers built from a
// small set of level records, so each test plays the saving paths the game itself uses.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/LevelStat.h"
#include "platform/core/Log.h"
#include "platform/save/SaveDump.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "progress/GameControl.h"
#include "progress/GameMode.h"
#include "progress/GameServicesRecord.h"
#include "progress/LevelProgress.h"
#include "progress/LevelRecords.h"
#include "progress/LevelStatManagerBase.h"
#include "progress/LevelWorlds.h"
#include "progress/PlayServiceManager.h"
#include "progress/SaveStores.h"
#include "progress/StatsBase.h"
#include "round/Analytics.h"
#include "support/Files.h"
#include "support/ScopedEnv.h"

namespace progress_test {

namespace fs = std::filesystem;

inline constexpr const char* kPassword = "test-pass-7Qz";

using test_support::ScopedEnv;

using test_support::ReadBytes;
using test_support::WriteBytes;

// Level records: `counts[w]` levels in world w, numbered across the game.
inline std::string RecordsJson(const std::vector<int>& counts) {
    nlohmann::json list = nlohmann::json::array();
    int actual = 1;
    for (int w = 0; w < static_cast<int>(counts.size()); ++w) {
        for (int l = 0; l < counts[static_cast<std::size_t>(w)]; ++l) {
            list.push_back({{"worldID", w},
                            {"levelID", l},
                            {"actualLvlID", actual++},
                            {"difficulty", 0},
                            {"rounds", {{{"swipeCount", 20}, {"colour1", 4}, {"colour2", 4}}}}});
        }
    }
    return list.dump();
}

inline std::vector<int> FullGame() { return std::vector<int>(8, 8); }

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false);
        std::string pattern = (fs::temp_directory_path() / "tamo-progress-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        saveSetting_ = dir_;
        password_ = std::make_unique<ScopedEnv>("TAMO_SAVE_PASSWORD", kPassword);
        config_ = std::make_unique<ScopedEnv>("XDG_CONFIG_HOME", (dir_ / "config").string());
    }

    void TearDown() override {
        world_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // A new start of the game: a fresh scene with the game-control object and the eight worlds.
    void Start(const std::vector<int>& counts = FullGame()) {
        world_.reset();
        world_ = std::make_unique<platform::World>();
        GameControl::SetSaveDirectorySetting(saveSetting_);  // the new world's setting
        Analytics::SetDirectory(dir_.string());
        platform::GameObject* controlObject = world_->Create("GameControl");
        control_ = controlObject->AddComponent<GameControl>();
        mode_ = controlObject->AddComponent<GameMode>();
        services_ = world_->Create("PlayServiceManager")->AddComponent<PlayServiceManager>();
        keepers_ = LevelWorlds::Build(*world_, LevelRecords::Parse(RecordsJson(counts)));
    }

    LevelStatManagerBase& Keeper(int n) { return *keepers_.at(static_cast<std::size_t>(n)); }
    LevelStat& Level(int w, int l) { return *Keeper(w).Level(l); }
    LevelProgress& Progress(int w, int l) { return *LevelProgress::For(Level(w, l)); }

    // Marks levels 0 .. count-1 of a world as won (and saved), as earlier play would have.
    void WinLeading(int w, int count) {
        for (int l = 0; l < count; ++l) Progress(w, l).SaveCompletedLevel({});
    }

    nlohmann::json Dump() const { return platform::SaveDump::Dump(dir_, kPassword); }
    fs::path File(const std::string& relative) const { return dir_ / "SaveGame" / "01" / relative; }

    fs::path dir_;
    fs::path saveSetting_;  // the save folder setting of the next Start
    std::unique_ptr<ScopedEnv> password_;
    std::unique_ptr<ScopedEnv> config_;
    std::unique_ptr<platform::World> world_;
    GameControl* control_ = nullptr;
    GameMode* mode_ = nullptr;
    PlayServiceManager* services_ = nullptr;
    std::vector<LevelStatManagerBase*> keepers_;
};

}  // namespace progress_test
