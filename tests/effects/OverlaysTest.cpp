// The tutorial's darkening overlays, the vignette's fades and the turning background's moods.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/DullScreen.h"
#include "effects/DynamicBackground.h"
#include "effects/MotionComfort.h"
#include "effects/VignetteController.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace {

// Time here is simulated: a test sets something off, runs a number of frames and looks at the
// result. Each test has its own engine, so no object or running fade is carried into the next.
class Effects : public ::testing::Test {
protected:
    void SetUp() override { platform::Log::SetEcho(false); }
    // Sixty frames make a second. The product is rounded because a float such as 0.9f times 60 can
    // land just under 54, and cutting it off would lose a frame.
    void Run(float seconds) { engine.RunFrames(std::lround(seconds * 60.0f)); }
    platform::World& world() { return engine.world(); }

    DullScreen* MakeDull() {
        platform::GameObject* root = world().Create("Dull");
        auto* dull = root->AddComponent<DullScreen>();
        // The overlay and the shadows are wired by hand once the component exists, so it has to
        // cope with empty fields while it is being added.
        dull->AllDull = world().Create("AllDull", root);
        for (int i = 0; i < DullScreen::kShadows; ++i)
            dull->shadows[static_cast<std::size_t>(i)] = world().Create("Shadow" + std::to_string(i), root);
        return dull;
    }

    platform::Engine engine{platform::EngineOptions{true, TAMO_DATA_DIR}};
};

TEST_F(Effects, DullScreenShowsOneShadowAtATimeAndIgnoresNumbersOutOfRange) {
    DullScreen* dull = MakeDull();
    EXPECT_FALSE(dull->gameObject()->activeSelf());  // hidden at creation
    dull->ShowAllDull();
    dull->ShowDull(2);
    EXPECT_EQ(dull->Shown(), 2);
    EXPECT_FALSE(dull->AllDull->activeSelf());
    dull->ShowShootShadow();
    EXPECT_EQ(dull->Shown(), DullScreen::Launcher);
    // The launcher's shadow is still up when the loop begins, so -1 after the first wrong number
    // means that a refused number also takes away what was shown.
    for (int wrong : {-1, 4, 99}) {
        dull->ShowDull(wrong);
        EXPECT_EQ(dull->Shown(), -1) << wrong;
    }
    dull->ShowAllDull();
    dull->ShowDull(1);
    dull->HideShadows();
    EXPECT_EQ(dull->Shown(), -1);
    EXPECT_FALSE(dull->AllDull->activeSelf());
}

TEST_F(Effects, AShadowShownForAWhileGoesAgain) {
    DullScreen* dull = MakeDull();
    dull->ShowDullFor(DullScreen::Statues, 1.0f);
    // 54 frames, then 12 more: the two looks fall six frames before and six after the 60 frames of
    // one second.
    Run(0.9f);
    EXPECT_EQ(dull->Shown(), DullScreen::Statues);
    Run(0.2f);
    EXPECT_EQ(dull->Shown(), -1);
}

TEST_F(Effects, VignetteRisesOverThreeSecondsAndIsRemovedOverTwo) {
    auto* vignette = world().Create("Camera")->AddComponent<VignetteController>();
    vignette->maxVig = 0.5f;
    // The static calls further down name no object, so the registered instance has to be this
    // component before they are made.
    ASSERT_EQ(VignetteController::instance.get(), vignette);
    engine.Step();
    Run(1.0f);
    // Eased out: well past a third of the way after a third of the time.
    EXPECT_GT(vignette->vignette.intensity, 0.5f * 0.5f);
    EXPECT_LT(vignette->vignette.intensity, 0.5f);
    // 3.1 s in all, just past the end of the rise.
    Run(2.1f);
    EXPECT_NEAR(vignette->vignette.intensity, 0.5f, 1e-4);
    VignetteController::RemoveVig();
    Run(0.9f);
    EXPECT_NEAR(vignette->vignette.intensity, 0.25f, 0.02f);  // linear
    Run(1.0f);
    EXPECT_NEAR(vignette->vignette.intensity, 0.0f, 1e-4);
    // The share is a multiple of maxVig and may exceed 1: 1.5 * 0.5 = 0.75.
    VignetteController::FadeToShare(1.5f, 1.0f);
    Run(1.1f);
    EXPECT_NEAR(vignette->vignette.intensity, 0.75f, 1e-4);
    // Held for a while, then back to where it rests.
    VignetteController::FadeToShare(0.2f, 1.0f, 2.0f);
    // At 2.5 s the one-second fade is over and the two-second hold still runs, so the value is 0.2
    // * 0.5 = 0.1. At 6 s it is back at maxVig.
    Run(2.5f);
    EXPECT_NEAR(vignette->vignette.intensity, 0.1f, 1e-4);
    Run(3.5f);
    EXPECT_NEAR(vignette->vignette.intensity, 0.5f, 1e-4);
}

class Moods : public Effects {
protected:
    DynamicBackground* MakeBackground(int moods) {
        platform::GameObject* root = world().Create("Background");
        auto* background = root->AddComponent<DynamicBackground>();
        for (int i = 0; i < moods; ++i) {
            auto* mood = world().Create("Mood" + std::to_string(i), root)->AddComponent<MoodRect>();
            mood->look = i;
            background->moodRects.push_back(mood);
        }
        return background;
    }
    // Alphas are rounded to hundredths so that whole lists can be compared with ==, even if a fade
    // stops a hair short: 0.998 counts as 1.
    static std::vector<float> Alphas(const std::vector<MoodRect*>& moods) {
        std::vector<float> alphas;
        for (const MoodRect* m : moods) alphas.push_back(std::round(m->alpha * 100) / 100);
        return alphas;
    }
};

TEST_F(Moods, OnlyTheLastShowsAtFirstAndEachChangeRaisesTheNextOverIt) {
    for (int count : {2, 3, 4}) {
        SCOPED_TRACE(count);
        DynamicBackground* background = MakeBackground(count);
        // A copy, because the background reorders its own list when the mood changes. The copy
        // keeps the order of creation, so made[0] stays the same mood throughout.
        const std::vector<MoodRect*> made = background->moodRects;
        engine.Step();
        Run(0.1f);
        std::vector<float> expected(static_cast<std::size_t>(count), 0.0f);
        expected.back() = 1;
        EXPECT_EQ(Alphas(made), expected);
        // After twenty seconds the first rises over fifteen; then the one it covered goes.
        Run(20.0f + 7.5f);
        // 7.5 s of a fifteen-second rise is half. The tolerance of 0.02 is worth 0.3 s, which
        // leaves room for the seven frames run before.
        EXPECT_NEAR(made[0]->alpha, 0.5f, 0.02f);
        EXPECT_EQ(background->moodRects.back(), made[0]);
        // 15.5 s after the rise began it is complete, and the last mood, which showed until now,
        // must be at 0.
        Run(8.0f);
        expected.assign(static_cast<std::size_t>(count), 0.0f);
        expected[0] = 1;
        EXPECT_EQ(Alphas(made), expected);
        // The three counts share one engine, so each background is destroyed and a frame run
        // before the next one is made.
        world().Destroy(background->gameObject());
        engine.Step();
    }
}

TEST_F(Moods, TurnsAtItsRateUnlessMotionIsReduced) {
    DynamicBackground* background = MakeBackground(2);
    engine.Step();
    const float before = background->transform().localEulerAngles.z;
    Run(2.0f);
    // 16 degrees in two seconds is 8 a second, or about 0.13 a frame, so the tolerance allows one
    // frame more or less.
    EXPECT_NEAR(background->transform().localEulerAngles.z - before, 16.0f, 0.2f);
    world().Get<MotionComfort>().reduceMotion = true;
    const float held = background->transform().localEulerAngles.z;
    Run(2.0f);
    // Compared exactly: with reduced motion the background stands still and does not merely turn
    // more slowly.
    EXPECT_EQ(background->transform().localEulerAngles.z, held);
}

}  // namespace
