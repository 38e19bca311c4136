// The runner loads the game's scenes by name through the scene manager, the first one before any
// frame, so its objects start at the first frame as a player's game does.
#include <gtest/gtest.h>

#include "app/RoundDriver.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/scenes/SceneManager.h"
#include "progress/LevelStatManagerBase.h"
#include "round/Game.h"
#include "scenes/GameScene.h"
#include "support/ScratchSaves.h"

namespace {

struct Driven {
    test_support::ScratchSaves saves{"tamo-scenes"};  // made before the engine, gone after it
    platform::Engine engine;
    tamo::RoundDriver driver{engine, 60, -1};
    // A drawing engine has a render system (drawing on nothing until a window gives it a device).
    explicit Driven(bool headless = true)
        : engine(platform::EngineOptions{.headless = headless, .dataDir = TAMO_DATA_DIR}) {
        saves.Use();
    }
    platform::World& world() { return engine.world(); }
};

TEST(SceneLoadTest, TheGameSceneLoadsByNameAndItsPartsStartAtTheFirstFrame) {
    Driven run;
    ASSERT_EQ(run.driver.LoadFirstScene("GameScene"), std::nullopt);
    EXPECT_EQ(run.world().Get<platform::SceneManager>().ActiveSceneName(), "GameScene");
    EXPECT_EQ(run.world().clock().frameCount, 1);
    Game* game = FindGameScene(run.world()).Get<Game>();
    ASSERT_NE(game, nullptr);
    EXPECT_NE(game->_XManScript, nullptr) << "the scene is wired";
    // The world keepers of data/levels.json come with the scene.
    EXPECT_EQ(LevelStatManagerBase::Worlds().size(), 8u);
}

// A level played from the command line passes through the map and the board's set-up frames:
// they run, but nothing is drawn until the level's first frame the player sees.
TEST(SceneLoadTest, ALevelFromTheCommandLineIsDrawnFromItsFirstSeenFrame) {
    Driven run(/*headless=*/false);
    ASSERT_EQ(run.driver.StartFromMap(0, 2), std::nullopt);
    EXPECT_GE(run.world().clock().frameCount, 2) << "the map and the board's set-up frames ran";
    auto* render = run.world().Find<platform::RenderSystem>();
    ASSERT_NE(render, nullptr);
    EXPECT_TRUE(render->drawList().empty()) << "no frame was drawn yet";
    run.driver.StepFrames(1);
    EXPECT_FALSE(render->drawList().empty());
}

// Headless, nothing walks the scene for drawables, before the level or during it.
TEST(SceneLoadTest, AHeadlessLevelHasNothingThatDraws) {
    Driven run;
    ASSERT_EQ(run.driver.StartFromMap(0, 2), std::nullopt);
    run.driver.StepFrames(2);
    EXPECT_EQ(run.world().Find<platform::RenderSystem>(), nullptr);
}

TEST(SceneLoadTest, ASceneThatIsNotRegisteredIsRefusedWithAMessage) {
    Driven run;
    platform::LogCapture log;
    const auto failure = run.driver.LoadFirstScene("Nowhere");
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("\"Nowhere\""), std::string::npos) << *failure;
    EXPECT_TRUE(log.Contains("Scene \"Nowhere\" is not registered"));
    EXPECT_EQ(run.world().clock().frameCount, 0) << "nothing ran";
    EXPECT_EQ(FindGameScene(run.world()).Get<Game>(), nullptr);
}

}  // namespace
