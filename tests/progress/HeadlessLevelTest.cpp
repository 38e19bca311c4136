// Going straight to a level (--level W_L): the world keepers stand in for the map, the level is
// started through its keeper and the game mode, and the round holds the keeper's callbacks.
#include "ProgressTestSupport.h"

#include "platform/Engine.h"
#include "platform/resources/Resources.h"
#include "round/RoundManager.h"
#include "scenes/GameScene.h"
#include "scenes/RoundTunables.h"

namespace progress_test {
namespace {

using nlohmann::json;

class HeadlessLevelTest : public ProgressTest {
protected:
    void TearDown() override {
        engine_.reset();
        ProgressTest::TearDown();
    }

    // What the command line does for --level: the scene (with its game control), the keepers
    // from data/levels.json, one frame to start them all, then the level.
    void StartScene() {
        platform::EngineOptions options;
        options.dataDir = TAMO_DATA_DIR;
        engine_ = std::make_unique<platform::Engine>(options);
        RoundTunables::Reload();
        platform::World& world = engine_->world();
        BuildGameScene(world);
        platform::GameObject* controlObject = world.Find("GameControl");
        ASSERT_NE(controlObject, nullptr);
        control_ = controlObject->GetComponent<GameControl>();
        ASSERT_EQ(control_, GameControl::control);
        keepers_ = LevelWorlds::Build(world, LevelRecords::Load());
        engine_->Step();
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

}  // namespace
}  // namespace progress_test
