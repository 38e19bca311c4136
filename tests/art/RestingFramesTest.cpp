// A resting board seen in a window that keeps its frame paints little: its slow motion (the
// seeds bobbing, the girl breathing, the clouds, the glows, the turning light) steps on one
// ambient clock, so the frames between the steps change nothing but a blinking eye.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ArtScene.h"
#include "art/ArtPaint.h"
#include "platform/input/PointerSystem.h"
#include "platform/render/FrameKeeper.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"

namespace {

// A device that keeps its frame and paints nothing: enough for the render system to keep frames
// and say how much of each it would paint.
class KeptFrameDevice : public platform::RenderBackend {
public:
    explicit KeptFrameDevice(platform::Vec2 size) : size_(size) {}
    platform::Vec2 ScreenSize() const override { return size_; }
    bool DrawsPixels() const override { return true; }
    void BeginFrame(platform::Color) override {}
    void DrawGeometry(std::span<const platform::Vertex>, std::span<const int>) override {}
    void DrawText(const platform::TextDraw&) override {}
    void EndFrame() override {}
    bool KeepsFrame() const override { return true; }
    bool DrawIntoKeptFrame() override { return true; }
    bool TextBounds(const platform::TextDraw& text, platform::Vec2& min, platform::Vec2& max) override {
        // A line's box, generously: as wide as its letters at full height.
        const float half = text.pixelSize * static_cast<float>(text.utf8.size());
        min = text.anchor - platform::Vec2{half, text.pixelSize};
        max = text.anchor + platform::Vec2{half, text.pixelSize};
        return true;
    }

private:
    platform::Vec2 size_;
};

TEST(AmbientClock, SlowStepsFallOnOrdinaryOnesAndNeverRunAhead) {
    const double step = 1.0 / art::kAmbientStepsPerSecond;
    for (const double start : {0.0, 1.0 / 120, 59.99, 3600.0, 86400.0 * 3}) {
        std::int64_t lastFine = art::AmbientStep(start), lastSlow = art::AmbientStep(start, art::kSlowAmbientSteps);
        for (int frame = 1; frame <= 240; ++frame) {
            const double t = start + frame / 60.0;
            const std::int64_t fine = art::AmbientStep(t), slow = art::AmbientStep(t, art::kSlowAmbientSteps);
            if (slow != lastSlow) {
                EXPECT_NE(fine, lastFine) << "a slow step between ordinary ones at " << t;
            }
            EXPECT_EQ(slow, static_cast<std::int64_t>(std::floor(static_cast<double>(fine) / art::kSlowAmbientSteps)));
            const double shown = art::AmbientTime(t);
            EXPECT_LE(shown, t + 1e-3 * std::max(1.0, t / 1000)) << "the ambient clock never runs ahead";
            EXPECT_GT(shown, t - step - 1e-3 * std::max(1.0, t / 1000));
            lastFine = fine;
            lastSlow = slow;
        }
    }
}

TEST(RestingFrames, MostFramesOfARestingBoardPaintNothingButABlink) {
    for (const platform::Vec2 size : {platform::Vec2{1280, 720}, platform::Vec2{720, 1280}}) {
        ArtScene scene(0, 7);
        KeptFrameDevice device(size);
        auto& render = scene.world().Get<platform::RenderSystem>();
        render.SetBackend(&device);
        scene.world().Get<platform::PointerSystem>().SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
        ASSERT_TRUE(scene.Settle());
        scene.Frames(240);  // past the level's opening
        ASSERT_NE(render.frameKeeper(), nullptr);
        constexpr int kFrames = 240;  // four seconds at sixty frames a second
        int quiet = 0, steps = 0, whole = 0;
        for (int i = 0; i < kFrames; ++i) {
            scene.Frames(1);
            const double share = render.frameKeeper()->repaintedShare();
            if (share < 0.05) ++quiet;
            if (share > 0.1) ++steps;
            if (share >= 0.99) ++whole;
        }
        const double seconds = kFrames / 60.0;
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y << ": " << quiet << " quiet, " << steps
                                        << " stepping, " << whole << " whole");
        EXPECT_GE(quiet, kFrames * 2 / 3);
        EXPECT_LE(steps, seconds * art::kAmbientStepsPerSecond + 2);
        EXPECT_GT(steps, 0) << "a resting board still breathes";
        EXPECT_LE(whole, seconds * art::kAmbientStepsPerSecond / art::kSlowAmbientSteps + 2);
        render.SetBackend(nullptr);
    }
}

}  // namespace
