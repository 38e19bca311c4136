// What a level's opening shows before the board comes in (about two seconds, the girl hidden
// until she fades in): nothing that belongs to the round or to her floats there on its own.
#include <gtest/gtest.h>

#include "ArtScene.h"
#include "art/ArtPaint.h"
#include "art/DisplayArt.h"
#include "art/GirlArt.h"
#include "platform/anim/Animator.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"
#include "progress/TamoInGame.h"

namespace {

// What the drawables of that kind draw in a frame.
template <class Art>
platform::RenderStats Drawn(ArtScene& scene) {
    auto& render = scene.world().Get<platform::RenderSystem>();
    platform::Canvas& canvas = render.canvas();
    canvas.SetCountingFill(true);
    canvas.BeginFrame(render.clearColor);
    for (const platform::DrawItem& item : render.Collect()) {
        if (dynamic_cast<Art*>(item.drawable) == nullptr) continue;
        canvas.BeginDrawable(render.WorldToScreen(), item.objectToWorld, item.alpha);
        item.drawable->Draw(canvas);
    }
    canvas.Flush();
    const platform::RenderStats drawn = canvas.stats();
    canvas.EndFrame();
    return drawn;
}

class LevelOpening : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scene.UseOffscreen(320, 180));
        scene.Frames(2);
        girl = scene.world().FindObjectOfType<TamoInGame>(true);
        ASSERT_NE(girl, nullptr);
        ASSERT_TRUE(art::InState(girl->_Anim, "Hidden")) << "a level opens before she comes in";
    }
    // The board is in, the girl with it.
    void ComeIn() {
        ASSERT_TRUE(scene.Settle());
        ASSERT_FALSE(art::InState(girl->_Anim, "Hidden"));
    }

    ArtScene scene{0, 7};
    const TamoInGame* girl = nullptr;
};

TEST_F(LevelOpening, HerHornsBudsAreHiddenWithHerAndComeInWithHer) {
    EXPECT_EQ(Drawn<art::HornFlowerArt>(scene).pixelsFilled, 0);
    ComeIn();
    EXPECT_GT(Drawn<art::HornFlowerArt>(scene).pixelsFilled, 0);
}

// Before the round gives the counter its moves it would read a red, pulsing "0 moves".
TEST_F(LevelOpening, TheMovesPanelShowsNoCountUntilTheRoundGivesItOne) {
    const int labelOnly = Drawn<art::MovesCounterArt>(scene).texts;
    ComeIn();
    EXPECT_GT(Drawn<art::MovesCounterArt>(scene).texts, labelOnly);
}

}  // namespace
