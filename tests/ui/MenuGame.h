#pragma once
// The whole game headless on a level of the map, driven as the runner drives it (script lines
// through the real pointer and keys), with saves in a folder of the test's own; a fixture board
// and record may stand in for the level's own.
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/RoundDriver.h"
#include "board/LevelStat.h"
#include "platform/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/save/SaveDump.h"
#include "progress/GameControl.h"
#include "progress/WorldManager.h"
#include "scenes/RoundSnapshot.h"
#include "support/ScratchSaves.h"
#include "support/ScriptLines.h"
#include "support/TestEngine.h"
#include "ui/GameGUI.h"

class MenuGame {
public:
    // Level L of world W; `fixture` names tests/fixtures/round/<fixture>.json and .seg.json.
    MenuGame(int world, int level, const std::string& fixture = "", const std::string& record = "")
        : engine_(test_support::MakeSceneTestEngine(1)), driver_(*engine_, 900, -1) {
        saves_.Use();
        platform::CurrentWorldScope scope(engine_->world());
        const std::string place =
            "World" + std::to_string(world) + "/Level_" + std::to_string(world) + "_" + std::to_string(level);
        if (!fixture.empty()) {
            platform::Resources::Provide("GridLevels/" + place, Read("round/" + fixture + ".json"));
            platform::Resources::Provide("Segments/" + place, Read("round/" + fixture + ".seg.json"));
        }
        std::optional<LevelStat> standIn;
        if (!record.empty()) {
            std::string error;
            standIn.emplace();
            EXPECT_TRUE(LevelStat::ReadRecord(Read(record), *standIn, error)) << error;
        }
        const auto failure = driver_.StartFromMap(world, level, standIn ? &*standIn : nullptr);
        EXPECT_FALSE(failure) << *failure;
    }

    // Plays script lines; the failure's reason, or empty when every line ran.
    std::string Play(const std::string& text) { return test_support::PlayScriptLines(driver_, text); }
    nlohmann::ordered_json Dump() const { return driver_.Snapshot(); }
    platform::World& world() { return engine_->world(); }
    tamo::RoundDriver& driver() { return driver_; }
    GameGUI& gui() { return *world().FindObjectOfType<GameGUI>(true); }
    WorldManager& map() { return *world().FindObjectOfType<WorldManager>(true); }
    nlohmann::json Saves() const { return platform::SaveDump::Dump(saves_.folder(), GameControl::Password()); }
    const std::filesystem::path& saveFolder() const { return saves_.folder(); }

    static std::string Read(const std::string& fixture) {
        std::ifstream in(std::string(TAMO_TEST_FIXTURES) + "/" + fixture);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    test_support::ScratchSaves saves_{"tamo-menus"};
    std::unique_ptr<platform::Engine> engine_;
    tamo::RoundDriver driver_;
};
