// Going straight to a level (--level W_L): the world keepers stand in for the map, the level is
// started through its keeper and the game mode, and the round holds the keeper's callbacks.
#include "ProgressTestSupport.h"

#include "platform/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/scenes/SceneManager.h"
#include "round/Game.h"
#include "round/RoundManager.h"
#include "scenes/GameScene.h"
#include "scenes/GameScenes.h"

namespace progress_test {
namespace {

using nlohmann::json;

class HeadlessLevelTest : public ProgressTest {
protected:
    void TearDown() override {
        engine_.reset();
        ProgressTest::TearDown();
    }

    // What the command line does for --level: the scene by name (with its game control and the
    // map's keepers from data/levels.json), one frame to start them all, then the level.
    void StartScene() {
        platform::EngineOptions options;
        options.dataDir = TAMO_DATA_DIR;
        engine_ = std::make_unique<platform::Engine>(options);
        GameControl::SetSaveDirectorySetting(dir_);  // the new engine saves in the test's folder
        platform::World& world = engine_->world();
        RegisterGameScenes(world);
        ASSERT_TRUE(world.Get<platform::SceneManager>().LoadFirstScene("GameScene"));
        platform::GameObject* controlObject = world.Find("GameControl");
        ASSERT_NE(controlObject, nullptr);
        control_ = controlObject->GetComponent<GameControl>();
        ASSERT_EQ(control_, GameControl::control);
        engine_->Step();
        // The map starts its worlds' keepers as the scene's objects start.
        keepers_ = LevelStatManagerBase::Worlds();
    }

    std::unique_ptr<platform::Engine> engine_;
};

TEST_F(HeadlessLevelTest, ALevelStartedByNumberReachesTheRoundWithItsKeepersCallbacks) {
    StartScene();
    ASSERT_EQ(Keeper(0).LevelCount(), 8) << "world 0 is authored in data/levels.json";
    ASSERT_TRUE(LevelWorlds::StartLevel(0, 2));
    engine_->RunFrames(5);

    RoundManager* round = RoundManager::instance;
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->chosenLevel, &Level(0, 2));
    ASSERT_TRUE(round->LevelStateSave);
    ASSERT_TRUE(round->CompleteAction);

    round->LevelStateSave(2);
    const json dump = Dump();
    EXPECT_EQ(dump["legacy"]["Levels/0_3.es"]["levelUnlocked"], true);
    EXPECT_EQ(dump["store"]["Levels/0_3.es3"]["levelUnlocked"], true);
    round->CompleteAction(false, 2, false);
    EXPECT_EQ(Keeper(0).colourNumber, 2);
}

TEST_F(HeadlessLevelTest, ALevelFromARecordFileAddsToTheSavedProgressOfItsNumber) {
    // Earlier play opened level 0_5 and brought home three flowers there.
    Start({8});
    Level(0, 5).levelUnlocked = true;
    Progress(0, 5).SaveCompletedLevel({2, 1, 0});
    world_.reset();

    platform::EngineOptions options;
    options.dataDir = TAMO_DATA_DIR;
    engine_ = std::make_unique<platform::Engine>(options);
    GameControl::SetSaveDirectorySetting(dir_);  // the new engine saves in the test's folder
    LevelStat record;
    std::string error;
    ASSERT_TRUE(LevelStat::ReadRecord(R"({"worldID":0,"levelID":5,"actualLvlID":6,"difficulty":1,"hasColOne":true,
        "hasColTwo":true,"hasColThree":false,"hasColFour":false,"shapesNOTToInclude":[],
        "rounds":[{"swipeCount":20,"colour1":6,"colour2":6,"colour3":0,"colour4":0}]})",
                                      record, error))
        << error;
    RegisterGameScenes(engine_->world());
    ASSERT_TRUE(engine_->world().Get<platform::SceneManager>().LoadFirstScene("GameScene"));
    engine_->Step();
    ASSERT_TRUE(StartLevelHeadless(engine_->world(), record));
    engine_->RunFrames(5);
    RoundManager* round = RoundManager::instance;
    ASSERT_NE(round, nullptr);
    EXPECT_TRUE(round->chosenLevel->levelUnlocked);
    EXPECT_EQ(round->chosenLevel->starValue, (std::vector<int>{2, 1, 0}));

    // A win with a single flower keeps the better rating and the open level.
    round->collectedStars = {3};
    round->SaveCompletedLevel();
    const json dump = Dump();
    for (const char* file : {"Levels/0_5.es", "Levels/0_5.es3"}) {
        const json& store = dump[std::string(file).ends_with("3") ? "store" : "legacy"][file];
        EXPECT_EQ(store["levelUnlocked"], true) << file;
        EXPECT_EQ(store["levelAcheived"], true) << file;
        EXPECT_EQ(store["starValue"], json({2, 1, 0})) << file;
    }
}

TEST_F(HeadlessLevelTest, ALaterLoadOfTheSceneKeepsTheFirstGameControlAndItsGameMode) {
    platform::EngineOptions options;
    options.dataDir = TAMO_DATA_DIR;
    engine_ = std::make_unique<platform::Engine>(options);
    GameControl::SetSaveDirectorySetting(dir_);  // the new engine saves in the test's folder
    platform::World& world = engine_->world();
    RegisterGameScenes(world);
    auto& scenes = world.Get<platform::SceneManager>();
    ASSERT_TRUE(scenes.LoadScene("GameScene"));
    engine_->Step();
    GameControl* control = GameControl::control;
    ASSERT_NE(control, nullptr);
    GameMode* mode = FindGameScene(world).Get<GameMode>();
    ASSERT_EQ(mode, control->GMode());
    mode->gameStarted = true;  // a level was played in the first load

    ASSERT_TRUE(scenes.LoadScene("GameScene"));
    engine_->Step();
    // Still findable while the copy the new scene made waits for its removal at the frame's end.
    EXPECT_EQ(FindGameScene(world).Get<GameMode>(), mode);
    engine_->Step();
    EXPECT_EQ(GameControl::control, control);
    EXPECT_EQ(world.FindObjectsOfType<GameControl>(true).size(), 1u);
    const SceneRefs& refs = FindGameScene(world);
    EXPECT_EQ(refs.Get<GameMode>(), mode);
    // The kept game mode drives the new scene's round and starts its controller afresh.
    EXPECT_EQ(mode->_Game, refs.Get<Game>());
    EXPECT_EQ(mode->_Rm, refs.Get<RoundManager>());
    EXPECT_FALSE(mode->gameStarted);
    EXPECT_EQ(refs.Get<RoundManager>()->_GameMode, mode);
}

}  // namespace
}  // namespace progress_test
