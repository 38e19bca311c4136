// The buds along the girl's horn are hers: while she is hidden (a level's opening, before she
// fades in) they are not drawn, floating on their own in the sky, and they come in with her.
#include <gtest/gtest.h>

#include "ArtScene.h"
#include "art/ArtPaint.h"
#include "art/GirlArt.h"
#include "platform/anim/Animator.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"
#include "progress/TAMO.h"
#include "progress/TamoInGame.h"

namespace {

// The pixels the horn's flowers paint in a frame.
double HornFlowerFill(ArtScene& scene) {
    auto& render = scene.world().Get<platform::RenderSystem>();
    platform::Canvas& canvas = render.canvas();
    canvas.SetCountingFill(true);
    canvas.BeginFrame(render.clearColor);
    for (const platform::DrawItem& item : render.Collect()) {
        if (dynamic_cast<art::HornFlowerArt*>(item.drawable) == nullptr) continue;
        canvas.BeginDrawable(render.WorldToScreen(), item.objectToWorld, item.alpha);
        item.drawable->Draw(canvas);
    }
    canvas.Flush();
    const double painted = canvas.stats().pixelsFilled;
    canvas.EndFrame();
    return painted;
}

TEST(GirlArt, HerHornsBudsAreHiddenWithHerAndComeInWithHer) {
    ArtScene scene(0, 7);
    ASSERT_TRUE(scene.UseOffscreen(320, 180));
    scene.Frames(2);
    const auto* girl = scene.world().FindObjectOfType<TamoInGame>(true);
    ASSERT_NE(girl, nullptr);
    ASSERT_TRUE(art::InState(girl->_Anim, "Hidden")) << "a level opens before she comes in";
    EXPECT_EQ(HornFlowerFill(scene), 0);
    ASSERT_TRUE(scene.Settle());
    ASSERT_FALSE(art::InState(girl->_Anim, "Hidden"));
    EXPECT_GT(HornFlowerFill(scene), 0);
}

}  // namespace
