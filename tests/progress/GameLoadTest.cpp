// The loading service on two plain scenes: one load at a time, a load the scene manager refuses
// leaves the service ready for the next, and the service is one for the whole run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scenes/SceneManager.h"
#include "progress/GameLoad.h"
#include "support/TestEngine.h"

namespace {

using Type = GameLoad::LoadSceneType;

// Only the Start scene creates a loader. Once Next is active, a loader that still answers must be
// the one that outlived the scene change.
class GameLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old engine goes before the new one is made, since the table test calls SetUp again
        // and the loader is reached through a static pointer that must not still name the old one.
        engine_.reset();
        engine_ = test_support::MakeSceneTestEngine(1);
        auto& scenes = world().Get<platform::SceneManager>();
        scenes.Register("Start", [](platform::World& w) { w.Create("GameLoader")->AddComponent<GameLoad>(); });
        scenes.Register("Next", [](platform::World& w) { w.Create("NextThing"); });
        // Connected before the first scene loads, so "Start" is the first arrival in the list.
        changes_ = scenes.activeSceneChanged.Connect(
            [this](const std::string&, const std::string& now) { arrivals_.push_back(now); });
        ASSERT_TRUE(scenes.LoadFirstScene("Start"));
        engine_->Step();
    }

    platform::World& world() { return engine_->world(); }
    // Steps until the world's own clock has moved on by the given seconds, so no real time is
    // waited for. It may overshoot by part of a step.
    void Run(double seconds) {
        const double until = world().clock().time + seconds;
        while (world().clock().time < until) engine_->Step();
    }

    std::unique_ptr<platform::Engine> engine_;
    std::vector<std::string> arrivals_;
    // Declared after arrivals_, which its callback writes to, and therefore destroyed before it.
    platform::Connection changes_;
    platform::LogCapture log_;
};

TEST_F(GameLoadTest, ALoadTheSceneManagerRefusesLeavesTheServiceFreeForTheNext) {
    struct Case {
        const char* name;
        Type type;
        bool sceneManagerBusy;  // else the scene is not registered
    };
    for (const Case& c :
         {Case{"unknown scene, ending load", Type::end, false}, Case{"unknown scene, main load", Type::main, false},
          Case{"scene manager busy, main load", Type::main, true}}) {
        SCOPED_TRACE(c.name);
        // Gives each case a fresh engine, as the previous case ended in the Next scene.
        SetUp();
        log_.Clear();
        if (c.sceneManagerBusy) {
            // Occupies the scene manager, so that the registered scene Next is refused for that
            // reason alone.
            ASSERT_TRUE(platform::SceneManager::Load("Start"));
        }
        GameLoad::LoadAScene(c.sceneManagerBusy ? "Next" : "Nowhere", c.type);
        // The outcome is checked after letting time pass, because the request itself only starts
        // the load and the refusal comes later.
        Run(3);
        EXPECT_FALSE(GameLoad::IsLoading());
        EXPECT_TRUE(log_.Contains("could not start"));
        EXPECT_FALSE(world().activity().Busy());
        // The next load is heard.
        EXPECT_TRUE(GameLoad::LoadAScene("Next", Type::end));
        Run(4);
        EXPECT_EQ(platform::SceneManager::ActiveName(), "Next");
        EXPECT_FALSE(GameLoad::IsLoading());
    }
}

TEST_F(GameLoadTest, TwoEndingTriggersInQuickSuccessionStartOneLoad) {
    // Each callback adds its own power of ten, so the sum tells which ones ran: 1 means only the
    // first, 11 would mean the second as well.
    int after = 0;
    EXPECT_TRUE(GameLoad::LoadAScene("Next", Type::end, [&after] { after += 1; }));
    EXPECT_FALSE(GameLoad::LoadAScene("Next", Type::end, [&after] { after += 10; }));
    engine_->Step();
    // Asked again a frame later, when the first load is under way, as opposed to the repeat within
    // the same frame above.
    EXPECT_FALSE(GameLoad::LoadAScene("Next", Type::end, [&after] { after += 100; }));
    EXPECT_TRUE(world().activity().Busy());
    Run(6);
    EXPECT_EQ(arrivals_, (std::vector<std::string>{"Start", "Next"}));
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(GameLoad::IsLoading());
    EXPECT_FALSE(world().activity().Busy());
}

TEST_F(GameLoadTest, ASecondLoaderRemovesItselfAndTheFirstOutlivesScenes) {
    GameLoad* first = GameLoad::gLoad;
    platform::GameObject* second = world().Create("GameLoader");
    second->AddComponent<GameLoad>();
    // The second loader goes with this step; only then can the count below be one.
    engine_->Step();
    EXPECT_EQ(GameLoad::gLoad.get(), first);
    EXPECT_EQ(world().FindObjectsOfType<GameLoad>(true).size(), 1u);
    GameLoad::LoadAScene("Next", Type::end);
    Run(4);
    EXPECT_EQ(platform::SceneManager::ActiveName(), "Next");
    EXPECT_EQ(GameLoad::gLoad.get(), first);
}

TEST_F(GameLoadTest, TheEndingThemeFadesInAndTheWayBackFadesItOut) {
    GameLoad& loader = *GameLoad::gLoad.get();
    GameLoad::PlayEndingTheme();
    EXPECT_FLOAT_EQ(loader.MusicVolume(), 0);
    // Waits half as long again as the tween time plus a small margin, so the volume is read after
    // the fade has settled at its default.
    Run(loader.tweenTimeFromTap * 1.5f + 0.1f);
    EXPECT_FLOAT_EQ(loader.MusicVolume(), loader.defaultVol);
    GameLoad::LoadAScene("Next", Type::mainFromEnd);
    // Adds up the stages of the way back with a margin at the end. Read earlier, the music could
    // still be fading.
    Run(loader.fadeInTime + 0.5f + loader.tweenTimeFromTap + 0.3f);
    EXPECT_FLOAT_EQ(loader.MusicVolume(), 0);
}

}  // namespace
