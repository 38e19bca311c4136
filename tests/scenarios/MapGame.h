#pragma once
// The game scene headless with its world map, from a save folder of the test's own: press the
// map's buttons, play script lines, shape the saves before the map starts again, and end a level
// with the calls the round makes at a win.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/RoundDriver.h"
#include "board/LevelStat.h"
#include "platform/Engine.h"
#include "platform/anim/Animator.h"
#include "platform/resources/Resources.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/UiButton.h"
#include "progress/LevelProgress.h"
#include "progress/LevelStatManagerBase.h"
#include "progress/World.h"
#include "progress/WorldManager.h"
#include "support/ScratchSaves.h"
#include "support/ScriptLines.h"
#include "support/TestEngine.h"

class MapGame {
public:
    MapGame() : engine_(test_support::MakeSceneTestEngine(1)), driver_(*engine_, 900, -1) {
        saves_.Use();
        platform::CurrentWorldScope scope(world());
        const auto failure = driver_.LoadFirstScene("GameScene");
        EXPECT_FALSE(failure) << *failure;
    }

    // The scene made afresh: the map starts again from what the saves hold.
    void Restart() {
        {
            platform::CurrentWorldScope scope(world());
            ASSERT_TRUE(platform::SceneManager::Load("GameScene"));
        }
        ASSERT_EQ(Play("frames 3"), "");
    }

    platform::World& world() { return engine_->world(); }
    tamo::RoundDriver& driver() { return driver_; }
    WorldManager& map() { return *WorldManager::instance; }
    ::World& Button(int n) { return *map().Worlds()[static_cast<std::size_t>(n)]; }
    LevelStatManagerBase& Keeper(int w) { return *Button(w)._LevelStatM; }
    LevelStat& Level(int w, int l) { return *Keeper(w).Level(l); }

    // A press of button n: world n in world view, level n of the open world in level view.
    void Press(int n) {
        platform::CurrentWorldScope scope(world());
        Button(n).openWorldButton->Press();
    }
    void Idle() { driver_.Idle(); }
    // World w's button pressed on the worlds, then level l's on its levels, as a player opens it.
    void OpenLevelFromTheMap(int w, int l) {
        Idle();
        Press(w);
        Idle();
        Press(l);
    }
    std::string Play(const std::string& text) { return test_support::PlayScriptLines(driver_, text); }

    // Levels 0 to count - 1 of world w won (each with a flower) and saved.
    void Achieve(int w, int count) {
        platform::CurrentWorldScope scope(world());
        for (int l = 0; l < count; ++l) {
            Level(w, l).levelUnlocked = true;
            Keeper(w).ProgressOf(l)->SaveCompletedLevel({0});
        }
    }
    void SetWorldUnlocked(int w, bool unlocked) {
        platform::CurrentWorldScope scope(world());
        Keeper(w).worldUnlocked = unlocked;
        Keeper(w).ISaveMethod();
    }

    // Level l of world w started from the map, then won as the round reports a win: the next
    // level unlocked, the flowers recorded, the win handed over.
    void Win(int w, int l) {
        platform::CurrentWorldScope scope(world());
        ASSERT_TRUE(map().StartLevelNow(w, l));
        Keeper(w).LevelStateSave(l);
        Keeper(w).ProgressOf(l)->SaveCompletedLevel({1});
        Keeper(w).LevelComplete(true, l, false);
    }

    // The level of the map (world w, level l) plays the board of tests/fixtures/round/<fixture>
    // with the record tests/fixtures/<record>.
    void UseFixture(int w, int l, const std::string& fixture, const std::string& record) {
        platform::CurrentWorldScope scope(world());
        const std::string place = "World" + std::to_string(w) + "/Level_" + std::to_string(w) + "_" + std::to_string(l);
        platform::Resources::Provide("GridLevels/" + place, Read("round/" + fixture + ".json"));
        platform::Resources::Provide("Segments/" + place, Read("round/" + fixture + ".seg.json"));
        LevelStat standIn;
        std::string error;
        ASSERT_TRUE(LevelStat::ReadRecord(Read(record), standIn, error)) << error;
        LevelStat& level = Level(w, l);
        level._difficulty = standIn._difficulty;
        level.hasColOne = standIn.hasColOne;
        level.hasColTwo = standIn.hasColTwo;
        level.hasColThree = standIn.hasColThree;
        level.hasColFour = standIn.hasColFour;
        level.shapesNOTToInclude = standIn.shapesNOTToInclude;
        level.rounds = standIn.rounds;
    }

    static int Triggers(const platform::Animator* animator, const char* name) {
        return animator->RecordCount(platform::AnimatorRecordKind::Trigger, name);
    }

private:
    static std::string Read(const std::string& fixture) {
        std::ifstream in(std::string(TAMO_TEST_FIXTURES) + "/" + fixture);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    test_support::ScratchSaves saves_{"tamo-map"};
    std::unique_ptr<platform::Engine> engine_;
    tamo::RoundDriver driver_;
};
