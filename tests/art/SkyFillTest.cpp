// The night sky behind a level paints about as much of a tall window as of a wide one: its glows
// and clouds are sized by the view's shorter side, so a portrait screen neither drowns in puffs
// nor pays for them.
#include <gtest/gtest.h>

#include "ArtScene.h"
#include "art/BackgroundArt.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"

namespace {

// Screens' worth of pixels the sky painted in one frame at that window size.
double SkyFill(int width, int height) {
    ArtScene scene(0, 7);
    if (!scene.UseOffscreen(width, height)) return -1;
    scene.Frames(2);
    auto& render = scene.world().Get<platform::RenderSystem>();
    platform::Canvas& canvas = render.canvas();
    canvas.SetCountingFill(true);
    canvas.BeginFrame(render.clearColor);
    bool drawn = false;
    for (const platform::DrawItem& item : render.Collect()) {
        if (dynamic_cast<art::BackgroundArt*>(item.drawable) == nullptr) continue;
        canvas.BeginDrawable(render.WorldToScreen(), item.objectToWorld, item.alpha);
        item.drawable->Draw(canvas);
        drawn = true;
    }
    canvas.Flush();
    if (!drawn) return -1;
    const double pixels = canvas.stats().pixelsFilled;
    canvas.EndFrame();
    return pixels / (static_cast<double>(width) * height);
}

TEST(SkyFill, ATallWindowPaintsAboutWhatAWideOneDoes) {
    const double wide = SkyFill(1280, 720);
    const double tall = SkyFill(720, 1280);
    ASSERT_GT(wide, 1.0) << "the gradient covers the screen, the glows and clouds go over it";
    ASSERT_GT(tall, 1.0);
    EXPECT_LT(tall, wide * 1.2) << "wide " << wide << " screens, tall " << tall;
}

}  // namespace
