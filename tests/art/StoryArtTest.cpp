// The story scenes dressed with their art: each beat draws its picture and its words, and (with
// TAMO_ART_SHOTS set to a folder) pictures of the language panel and of some beats are written
// there as PNG files, for looking at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "art/StoryArt.h"
#include "platform/Engine.h"
#include "platform/anim/Animator.h"
#include "platform/input/PointerSystem.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlBackend.h"
#include "platform/scene/GameObject.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/ScreenCanvas.h"
#include "scenes/GameScenes.h"
#include "support/ScratchSaves.h"
#include "support/TestEngine.h"
#include "ui/LocalisationManager.h"

namespace {

// Runs one story scene on an engine of its own, with the art attached. Painting to pixels is
// optional: UseOffscreen can be called once the story has reached the wanted beat, so the frames
// before it need not be painted to that image.
class StoryScene {
public:
    // `language`: the run's language (none: a first start, which asks for one).
    StoryScene(const char* scene, std::optional<std::string> language) {
        engine_ = test_support::MakeSceneTestEngine(2);
        saves_.Use();
        // Set before the scene is loaded, so the story starts in this language. With no value it
        // is left alone, which is how a test gets the language panel.
        if (language) world().Get<LocalisationManager>().chosenForRun = LocalisationManager::IndexOf(*language);
        RegisterGameScenes(world());
        // EXPECT, since gtest's ASSERT macros return from the function and so cannot be used in a
        // constructor. A scene that fails to load is reported, but the test body still runs.
        EXPECT_TRUE(world().Get<platform::SceneManager>().LoadFirstScene(scene));
        EXPECT_TRUE(DressStoryScene(world()));
    }
    ~StoryScene() {
        // The render system holds only a raw pointer to the backend, so it is cleared while the
        // world still exists. The engine is then reset by hand: left to member order, offscreen_
        // would be destroyed before it.
        if (offscreen_) world().Get<platform::RenderSystem>().SetBackend(nullptr);
        engine_.reset();
    }

    platform::World& world() { return engine_->world(); }
    // The scene must hold a "Canvas" object with an Animator; neither lookup is checked.
    platform::Animator& Story() { return *world().Find("Canvas")->GetComponent<platform::Animator>(); }
    bool UseOffscreen(int width, int height) {
        offscreen_ = platform::SdlBackend::CreateOffscreen(width, height);
        if (!offscreen_) return false;
        world().Get<platform::RenderSystem>().SetBackend(offscreen_.get());
        // Pointer positions are in screen pixels, so the pointer system has to be given the same
        // size as the image.
        world().Get<platform::PointerSystem>().SetScreenSize(width, height);
        return true;
    }
    void Run(double seconds) {
        // Time advances in whole steps, so the run may end up to one step late, and any positive
        // time takes at least one step.
        const double until = world().clock().time + seconds;
        while (world().clock().time < until) engine_->Step();
    }
    // Runs until the story is `fraction` of the way through that beat.
    bool RunInto(const std::string& beat, float fraction) {
        // The cap of 3600 steps makes a beat that is never reached return false instead of hanging
        // the test. The state is tested before each step, so a story already far enough into the
        // beat is not advanced.
        for (int frame = 0; frame < 60 * 60; ++frame) {
            if (Story().IsInState(beat) && Story().CurrentNormalizedTime() >= fraction) return true;
            engine_->Step();
        }
        return false;
    }
    // A press and release on the centre of the named screen element (anywhere: none).
    void Click(const char* name) {
        platform::Vec2 at{400, 400};
        // A name must belong to an existing object; one that has no pointer position falls back to
        // the fixed point.
        if (name != nullptr) at = platform::ui::PointerPositionOf(*world().Find(name)).value_or(at);
        auto& pointer = world().Get<platform::PointerSystem>();
        pointer.Feed({at, true});
        // Stepping between the two feeds puts the press and the release in separate frames.
        engine_->Step();
        pointer.Feed({at, false});
        engine_->Step();
    }
    const platform::RenderStats& Stats() { return world().Get<platform::RenderSystem>().stats(); }
    bool Shoot(const std::string& folder, const std::string& name) {
        // One more step paints a frame into the backend, which may have been attached only just
        // before. UseOffscreen must have succeeded first.
        engine_->Step();
        const auto image = offscreen_->ReadPixels();
        return image && platform::PngWriter::Write(folder + "/" + name + ".png", *image);
    }

private:
    test_support::ScratchSaves saves_{"tamo-story-art"};
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<platform::SdlBackend> offscreen_;
};

TEST(StoryArt, EachBeatDrawsItsPictureAndItsWords) {
    struct Case {
        const char* scene;
        const char* firstBeat;
        int beats;
        const char* prefix;
    };
    for (const Case& c :
         {Case{"Intro-Narrative", "Beat0", 5, "Beat"}, Case{"End-Narrative", "EndBeat0", 4, "EndBeat"}}) {
        SCOPED_TRACE(c.scene);
        StoryScene scene(c.scene, "en");
        scene.Run(0.001);  // one frame: the story begins at the next
        ASSERT_TRUE(scene.Story().IsInState("Waiting"));
        // What is drawn before any beat starts is the baseline: a beat shows its picture only if
        // it draws more shapes than this.
        const int skyOnly = scene.Stats().shapes;
        EXPECT_EQ(scene.Stats().texts, 0);
        for (int beat = 0; beat < c.beats; ++beat) {
            SCOPED_TRACE(beat);
            // The beats are visited in order within one running story, so "Beat" with 5 beats goes
            // from Beat0 to Beat4, each looked at half way through.
            ASSERT_TRUE(scene.RunInto(c.prefix + std::to_string(beat), 0.5f));
            EXPECT_GT(scene.Stats().shapes, skyOnly);
            EXPECT_GE(scene.Stats().texts, 1);  // the beat's words
        }
    }
}

TEST(StoryArt, WritesPicturesOfTheStories) {
    const char* folder = std::getenv("TAMO_ART_SHOTS");
    if (folder == nullptr) GTEST_SKIP() << "set TAMO_ART_SHOTS to a folder to write the pictures";
    std::filesystem::create_directories(folder);
    {
        StoryScene scene("Intro-Narrative", std::nullopt);
        ASSERT_TRUE(scene.UseOffscreen(1280, 720));
        scene.Run(2.5);
        EXPECT_TRUE(scene.Shoot(folder, "story_language_panel"));
        scene.Click("LanguageToggle_de");
        scene.Run(1);
        EXPECT_TRUE(scene.Shoot(folder, "story_language_chosen"));
    }
    {
        StoryScene scene("Intro-Narrative", "en");
        ASSERT_TRUE(scene.RunInto("Beat1", 0.1f));
        ASSERT_TRUE(scene.UseOffscreen(1280, 720));
        // The story is already in Beat1 here, so this click lands on a running story rather than
        // on the language panel.
        scene.Click(nullptr);
        scene.Run(0.4);
        EXPECT_TRUE(scene.Shoot(folder, "story_loading_panel"));
    }
    struct Shot {
        const char* name;
        const char* scene;
        const char* language;
        const char* beat;
        int width, height;
    };
    for (const Shot& shot : {Shot{"story_intro_beat1", "Intro-Narrative", "en", "Beat1", 1280, 720},
                             Shot{"story_intro_beat3_zh", "Intro-Narrative", "zh", "Beat3", 1280, 720},
                             Shot{"story_intro_beat4_portrait", "Intro-Narrative", "de", "Beat4", 720, 1280},
                             Shot{"story_end_beat2", "End-Narrative", "en", "EndBeat2", 1280, 720}}) {
        // Each picture needs a fresh scene, because the language is fixed at construction and the
        // beats are reached by running forward from the start.
        StoryScene scene(shot.scene, shot.language);
        ASSERT_TRUE(scene.RunInto(shot.beat, 0.55f)) << shot.name;  // drawn off screen only from here
        ASSERT_TRUE(scene.UseOffscreen(shot.width, shot.height));
        EXPECT_TRUE(scene.Shoot(folder, shot.name)) << shot.name;
    }
}

}  // namespace
