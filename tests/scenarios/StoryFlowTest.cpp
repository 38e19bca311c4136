// The game from its first scene: the first-start language choice, the intro story and the
// background load of the game scene behind it, a tap that cuts the story short, and the way the
// game control made with the story is the one the game scene plays with.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/SoundSystem.h"
#include "platform/Engine.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PointerSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/ScreenCanvas.h"
#include "progress/GameControl.h"
#include "progress/GameLoad.h"
#include "progress/GameMode.h"
#include "round/Game.h"
#include "scenes/GameScenes.h"
#include "support/ScratchSaves.h"
#include "support/TestEngine.h"
#include "ui/GenericUIPanel.h"
#include "ui/LocalisationManager.h"

namespace {

// 5 * 6.5 = 32.5 seconds of game time, used as the least time an unskipped story may take.
constexpr double kIntroSeconds = 5 * 6.5;  // the story's five beats

// Holds one running game and the helpers that step it and feed it input. engine_ is null until
// StartGame has run, so a test calls that first. Objects are looked up by name on each call,
// because a scene change replaces them.
class StoryFlow : public ::testing::Test {
protected:
    // A game started as a player starts it, on the test's own save folder (a second call starts
    // the game again on the same folder).
    void StartGame(std::optional<int> languageForRun = std::nullopt, bool sound = false) {
        // The old engine is destroyed before the new one is made; assigning over it would leave
        // both alive for a moment, and the game is also reached through static instances.
        engine_.reset();
        engine_ = test_support::MakeSceneTestEngine(5);
        saves_.Use();
        // Set before the first scene loads, since that scene decides whether to show the language
        // panel.
        world().Get<LocalisationManager>().chosenForRun = languageForRun;
        if (sound) {
            audio::SoundOutput output;  // no device: the null sink
            output.seed = 3;
            ASSERT_EQ(world().Get<audio::SoundSystem>().Start(std::move(output)), std::nullopt);
        }
        RegisterGameScenes(world());
        auto& scenes = world().Get<platform::SceneManager>();
        // Connected before the first scene loads, so that seen_ begins with the intro scene
        // itself.
        sceneChanges_ = scenes.activeSceneChanged.Connect(
            [this](const std::string&, const std::string& now) { seen_.push_back(now); });
        seen_.clear();
        ASSERT_TRUE(scenes.LoadFirstScene("Intro-Narrative"));
        engine_->Step();  // the scene's objects start
    }

    platform::World& world() { return engine_->world(); }
    const std::string& Scene() { return platform::SceneManager::Current().ActiveSceneName(); }
    GameLoad& Loader() { return *GameLoad::gLoad.get(); }
    // Serves both the intro and the ending, whose animators sit on an object named Canvas. It
    // gives null where there is none, and the tests that use the result directly call it only
    // while a story scene is active.
    platform::Animator* Story() {
        platform::GameObject* canvas = world().Find("Canvas");
        return canvas != nullptr ? canvas->GetComponent<platform::Animator>() : nullptr;
    }
    // The player of that name on the mixer, or null.
    const platform::AudioPlayer* Player(const std::string& name) {
        for (const platform::AudioPlayer& player : world().Get<audio::SoundSystem>().playback().mixer().players())
            if (player.name() == name) return &player;
        return nullptr;
    }
    // An object that does not exist and one that is hidden both count as not shown.
    bool Shown(const char* name) {
        platform::GameObject* object = world().Find(name, true);
        return object != nullptr && object->activeInHierarchy();
    }

    void Run(double seconds) {
        const double until = world().clock().time + seconds;
        while (world().clock().time < until) engine_->Step();
    }
    // Steps until `done` holds (true) or `seconds` have gone by (false).
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double until = world().clock().time + seconds;
        while (world().clock().time < until) {
            if (done()) return true;
            engine_->Step();
        }
        return done();
    }

    // The press and the release each get a frame of their own, so the game sees the pointer down
    // before it sees it up.
    void Press(platform::Vec2 at) {
        auto& pointer = world().Get<platform::PointerSystem>();
        pointer.Feed({at, true});
        engine_->Step();
        pointer.Feed({at, false});
        engine_->Step();
    }
    void Key(const char* control) {
        auto& input = world().Get<platform::InputSystem>();
        input.FeedControl(input.keyboard().id(), control, 1);
        engine_->Step();
        input.FeedControl(input.keyboard().id(), control, 0);
        engine_->Step();
    }
    // ASSERT leaves only this helper, so the calling test goes on after a failed lookup, with the
    // failure recorded and no press made.
    void Click(const char* name) {
        platform::GameObject* object = world().Find(name);
        ASSERT_NE(object, nullptr) << name;
        const auto at = platform::ui::PointerPositionOf(*object);
        ASSERT_TRUE(at.has_value()) << name;
        Press(*at);
    }
    // Waits for the panel to be shown and for the world to stop being busy before it clicks. The
    // continue button appears only once a toggle has been chosen, so it needs a wait of its own.
    void ChooseLanguage(const char* toggle) {
        ASSERT_TRUE(RunUntil([this] { return Shown("LanguagePanel") && !world().activity().Busy(); }, 5));
        Click(toggle);
        ASSERT_TRUE(RunUntil([this] { return Shown("LanguageContinue"); }, 2));
        Click("LanguageContinue");
    }

    // Declared before engine_ and so destroyed after it: the engine is gone before its save folder
    // is.
    test_support::ScratchSaves saves_{"tamo-story"};
    std::unique_ptr<platform::Engine> engine_;
    std::vector<std::string> seen_;  // the scenes made active, in order
    platform::Connection sceneChanges_;
};

TEST_F(StoryFlow, AFirstStartAsksForALanguageBeforeTheGameComes) {
    StartGame();
    ASSERT_TRUE(RunUntil([this] { return Shown("LanguagePanel"); }, 3));
    EXPECT_FALSE(Shown("LanguageContinue"));  // nothing chosen yet
    // Long after the game scene could have loaded, the story still waits for the player, and
    // waiting for the player is not busy work.
    Run(40);
    EXPECT_EQ(Scene(), "Intro-Narrative");
    EXPECT_TRUE(Story()->IsInState("Waiting"));
    EXPECT_FALSE(world().activity().Busy());

    ChooseLanguage("LanguageToggle_de");
    EXPECT_EQ(world().Get<LocalisationManager>().code(), "de");
    ASSERT_TRUE(RunUntil([this] { return Story()->IsInState("Beat0"); }, 5));
    EXPECT_FALSE(world().Get<LocalisationManager>().isNew);
    EXPECT_TRUE(world().activity().Busy());  // a story beat runs
    EXPECT_FALSE(Shown("LanguagePanel"));

    // The next start remembers the choice and asks nothing.
    StartGame();
    // No language was passed to this second start, so the choice has to come from what the first
    // run saved.
    Run(3);
    EXPECT_EQ(world().Get<LocalisationManager>().code(), "de");
    EXPECT_FALSE(Shown("LanguagePanel"));
    EXPECT_TRUE(Story()->IsInState("Beat0"));
}

TEST_F(StoryFlow, TheKeysChooseALanguageToo) {
    StartGame();
    ASSERT_TRUE(RunUntil([this] { return Shown("LanguagePanel") && !world().activity().Busy(); }, 5));
    // Four steps to the right bring the selection to German, so this count depends on the order of
    // the toggles in the panel.
    for (int step = 0; step < 4; ++step) Key("rightArrow");
    Key("enter");
    EXPECT_EQ(world().Get<LocalisationManager>().code(), "de");
    ASSERT_TRUE(RunUntil([this] { return Shown("LanguageContinue") && !world().activity().Busy(); }, 2));
    // Moves the selection from the toggles down to the continue button, which the next key
    // presses.
    Key("downArrow");
    Key("enter");
    EXPECT_TRUE(RunUntil([this] { return Story()->IsInState("Beat0"); }, 5));
}

TEST_F(StoryFlow, ALanguageGivenForTheRunCountsAsChosen) {
    // Uses the same index form as the saved choice's override in StartGame; the tests below pass 0
    // for the same reason, to get past the language panel without input.
    StartGame(LocalisationManager::IndexOf("it"));
    Run(3);
    EXPECT_FALSE(Shown("LanguagePanel"));
    EXPECT_TRUE(Story()->IsInState("Beat0"));
    EXPECT_EQ(world().Get<LocalisationManager>().code(), "it");
}

TEST_F(StoryFlow, WithoutInputTheGameComesOnlyAfterTheStoryHasEnded) {
    StartGame(0);
    ASSERT_TRUE(RunUntil([this] { return Story()->IsInState("Beat0"); }, 3));
    const double begun = world().clock().time;
    // The limit is 32.5 + 10 = 42.5 seconds, while the check below sets the lower bound.
    ASSERT_TRUE(RunUntil([this] { return Scene() == "GameScene"; }, kIntroSeconds + 10));
    EXPECT_GE(world().clock().time - begun, kIntroSeconds);
    EXPECT_TRUE(Loader().WatchedTheIntro());
    EXPECT_FALSE(Loader().UIPanel->ShowPanel());  // no tap, no loading panel
    // The intro music fades out as the game comes.
    EXPECT_TRUE(RunUntil([this] { return !GameLoad::IsLoading() && Loader().MusicVolume() == 0; }, 3));
}

TEST_F(StoryFlow, TheWindBlowsWhileTheLanguageIsChosenAndTheMusicPlaysUntilTheGameComes) {
    // Sound is switched on here because the test reads real players from the mixer, which the null
    // sink still drives without a device.
    StartGame(std::nullopt, true);
    ASSERT_TRUE(RunUntil([this] { return Shown("LanguagePanel"); }, 3));
    // Gives the wind time to fade in before its volume is read.
    Run(1.5);
    const platform::AudioPlayer* wind = Player("Wind");
    ASSERT_NE(wind, nullptr);
    EXPECT_TRUE(wind->isPlaying());
    EXPECT_GT(wind->volume(), 0.3f);
    ChooseLanguage("LanguageToggle_en");
    ASSERT_TRUE(RunUntil([this] { return Story()->IsInState("Beat1"); }, 15));
    EXPECT_FLOAT_EQ(wind->volume(), 0);
    const platform::AudioPlayer* music = Player("GameLoad");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), Loader().defaultVol);
    Press({400, 400});
    ASSERT_TRUE(RunUntil([this] { return Scene() == "GameScene"; }, 5));
    // The pointer was taken during the story, so this also relies on the music player outliving
    // the change of scene.
    EXPECT_TRUE(RunUntil([music] { return !music->isPlaying(); }, 3));
    EXPECT_FLOAT_EQ(music->volume(), 0);
}

// One row of the skip test: which inputs are held down together, and whether the story should be
// cut short.
struct SkipCase {
    const char* name;
    bool pointer;
    bool key;
    bool skips;
};

class StorySkip : public StoryFlow, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(StorySkip, APressCutsTheStoryShortAndAKeyDoesNot) {
    const SkipCase& c = GetParam();
    StartGame(0);
    ASSERT_TRUE(RunUntil([this] { return Story()->IsInState("Beat1"); }, 10));
    auto& input = world().Get<platform::InputSystem>();
    auto& pointer = world().Get<platform::PointerSystem>();
    // Key and pointer are both fed before the same step, so in the TapWithAKey case they go down
    // in one frame.
    if (c.key) input.FeedControl(input.keyboard().id(), "space", 1);
    if (c.pointer) pointer.Feed({{300, 300}, true});
    engine_->Step();
    if (c.key) input.FeedControl(input.keyboard().id(), "space", 0);
    if (c.pointer) pointer.Feed({{300, 300}, false});
    Run(0.2);
    EXPECT_EQ(Loader().UIPanel->ShowPanel(), c.skips);
    // At Beat1 about four beats, 4 * 6.5 = 26 seconds, are still to run. An arrival within 3
    // seconds can therefore only come from a skip.
    const bool arrived = RunUntil([this] { return Scene() == "GameScene"; }, 3);
    EXPECT_EQ(arrived, c.skips);
    if (c.skips) {
        EXPECT_FALSE(Loader().WatchedTheIntro());
    }
}

// The case name becomes the end of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Presses, StorySkip,
                         ::testing::Values(SkipCase{"Tap", true, false, true}, SkipCase{"Key", false, true, false},
                                           SkipCase{"TapWithAKey", true, true, false}),
                         [](const auto& shown) { return std::string(shown.param.name); });

TEST_F(StoryFlow, TheGameSceneKeepsTheGameControlMadeWithTheStory) {
    StartGame(0);
    // Taken while the intro scene is active, to be compared by address once the game scene has
    // come.
    GameControl* control = GameControl::control;
    GameMode* mode = GameMode::instance;
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(RunUntil([this] { return Story()->IsInState("Beat1"); }, 10));
    Press({400, 400});  // any tap: straight on to the game
    ASSERT_TRUE(RunUntil([this] { return Scene() == "GameScene"; }, 5));
    Run(0.5);
    EXPECT_EQ(GameControl::control.get(), control);
    EXPECT_EQ(GameMode::instance.get(), mode);
    // The address check alone would not notice a second control brought in by the game scene, so
    // the count must be exactly one.
    EXPECT_EQ(world().FindObjectsOfType<GameControl>(true).size(), 1u);
    EXPECT_EQ(mode->_Game, Game::instance.get());
    // Needed beside the line above, because two null pointers would also compare equal.
    EXPECT_NE(mode->_Game, nullptr);
    EXPECT_EQ(seen_, (std::vector<std::string>{"Intro-Narrative", "GameScene"}));
}

TEST_F(StoryFlow, TheEndingLoadsTheGameSceneBackWithoutTheIntro) {
    StartGame(0);
    ASSERT_TRUE(RunUntil([this] { return Story()->IsInState("Beat1"); }, 10));
    Press({400, 400});
    // Waits for loading to finish as well as for the scene, so that the next load does not start
    // on top of this one.
    ASSERT_TRUE(RunUntil([this] { return Scene() == "GameScene" && !GameLoad::IsLoading(); }, 8));
    GameLoad::PlayEndingTheme();
    EXPECT_TRUE(GameLoad::LoadAScene("End-Narrative", GameLoad::LoadSceneType::end));
    ASSERT_TRUE(RunUntil([this] { return Scene() == "End-Narrative"; }, 5));
    Run(3);
    EXPECT_GT(Loader().MusicVolume(), 0.3f);  // the ending theme has faded in
    EXPECT_TRUE(RunUntil([this] { return Story()->IsInState("EndBeat0"); }, 1));
    // Nothing is pressed here: the ending has to hand back to the game scene by itself within 40
    // seconds.
    ASSERT_TRUE(RunUntil([this] { return Scene() == "GameScene"; }, 40));
    EXPECT_TRUE(RunUntil([this] { return !GameLoad::IsLoading() && Loader().MusicVolume() == 0; }, 5));
    // The full order matters: the intro scene appears once, at the start, and not again after the
    // ending.
    EXPECT_EQ(seen_, (std::vector<std::string>{"Intro-Narrative", "GameScene", "End-Narrative", "GameScene"}));
}

}  // namespace
