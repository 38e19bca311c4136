#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Canvas.h"
#include "platform/render/Drawable.h"
#include "platform/render/FrameKeeper.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlBackend.h"
#include "platform/render/Window.h"
#include "platform/scene/World.h"

using namespace platform;

namespace {

// What one frame of the little scene shows: an opaque ground, two see-through shapes that
// overlap, a kept picture, and a veil with a text.
struct Scene {
    Color clear{0.1f, 0.1f, 0.15f, 1};
    Vec2 disc{-1.5f, 0};
    Vec2 picture{1.5f, 1.5f};
    float pictureAlpha = 1;
    bool strip = true;
    bool stripUnderDisc = false;
    Color textColour{1, 1, 0.8f, 1};
    Vec2 textAt{0, -3};
};

constexpr Matrix2D kView{16, 0, 80, 0, -16, 80};  // 160 x 160 pixels, 16 a unit

// Draws the scene item by item; `keeper` (when given) is told where each item begins.
void DrawScene(Canvas& canvas, FrameKeeper* keeper, const Scene& scene) {
    std::vector<std::function<void()>> items;
    items.emplace_back([&] {
        canvas.FillOpaque([](Canvas& c) { c.FillRoundedRect({0, 0}, {11, 11}, 0, {0.3f, 0.25f, 0.4f, 1}); });
    });
    const auto disc = [&] { canvas.FillCircle(scene.disc, 1.4f, {1, 0.3f, 0.2f, 0.6f}); };
    const auto strip = [&] { canvas.FillRoundedRect({-1, 0}, {4, 0.8f}, 0.2f, {0.2f, 0.9f, 0.4f, 0.5f}); };
    if (scene.strip && scene.stripUnderDisc) items.emplace_back(strip);
    items.emplace_back(disc);
    if (scene.strip && !scene.stripUnderDisc) items.emplace_back(strip);
    items.emplace_back([&] {
        canvas.PushAlpha(scene.pictureAlpha);
        canvas.PushTransform(Matrix2D::Translate(scene.picture));
        canvas.DrawKept(42, {-1, -1}, {1, 1}, [](Canvas& c) { c.FillCircle({0, 0}, 0.9f, {0.3f, 0.5f, 1, 0.8f}); });
        canvas.PopTransform();
        canvas.PopAlpha();
    });
    // A wide veil and a text in one item: when only the text changes, only it is painted.
    items.emplace_back([&] {
        canvas.FillRoundedRect({0, 0}, {9, 9}, 0, {0.9f, 0.8f, 1, 0.15f});
        canvas.DrawText("Tamo", scene.textAt, 1.2f, scene.textColour);
    });
    canvas.BeginFrame(scene.clear);
    std::uint64_t id = 1;
    for (const auto& item : items) {
        // Both canvases hand each item's triangles over on their own, as the render system does.
        canvas.Flush();
        if (keeper != nullptr) keeper->BeginItem(id++);
        canvas.BeginDrawable(kView, {}, 1);
        item();
    }
    canvas.EndFrame();
}

// A small window that is never shown, drawing on the display's renderer, and whether its
// frame is kept.
std::unique_ptr<Window> HiddenWindow(bool keeping) {
    WindowOptions options;
    options.width = options.height = 160;
    options.hidden = true;
    options.vsync = false;
    auto window = Window::Open(options);
    if (window) window->backend().SetKeepingFrame(keeping);
    return window;
}

// The same scene drawn whole in one window, and through a FrameKeeper in another that keeps
// its frame: the display's renderer paints a pixel the same, clipped or not.
class FrameKeeperTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (run under xvfb-run)";
        wholeWindow = HiddenWindow(false);
        keptWindow = HiddenWindow(true);
        ASSERT_TRUE(wholeWindow && keptWindow);
        if (!keptWindow->backend().KeepsFrame()) GTEST_SKIP() << "this display's renderer keeps no frame";
        whole = &wholeWindow->backend();
        kept = &keptWindow->backend();
        keeper = std::make_unique<FrameKeeper>(*kept);
        wholeCanvas = std::make_unique<Canvas>(*whole);
        keptCanvas = std::make_unique<Canvas>(*keeper);
    }
    // Draws the frame both ways; the kept picture must be exactly the whole one.
    void ExpectSame(const Scene& scene, const std::string& step) {
        DrawScene(*wholeCanvas, nullptr, scene);
        DrawScene(*keptCanvas, keeper.get(), scene);
        const auto a = whole->ReadPixels(), b = kept->ReadPixels();
        ASSERT_TRUE(a && b) << step;
        EXPECT_TRUE(a->rgba == b->rgba) << step << ": the kept frame differs from one drawn whole";
    }
    std::unique_ptr<Window> wholeWindow, keptWindow;
    SdlBackend* whole = nullptr;
    SdlBackend* kept = nullptr;
    std::unique_ptr<FrameKeeper> keeper;
    std::unique_ptr<Canvas> wholeCanvas, keptCanvas;
};

TEST_F(FrameKeeperTest, PaintsOnlyWhatChangedAndLooksLikeAFrameDrawnWhole) {
    struct Step {
        const char* name;
        void (*change)(Scene&);
        double leastShare, mostShare;  // of the screen painted again
    };
    const Step steps[] = {
        {"the first frame", [](Scene&) {}, 1, 1},
        {"nothing changed", [](Scene&) {}, 0, 0},
        {"the disc moved",
         [](Scene& s) {
             s.disc = {-1.2f, 0.4f};
         },
         0.01, 0.4},
        {"the strip went under the disc", [](Scene& s) { s.stripUnderDisc = true; }, 0.01, 0.4},
        {"the strip went", [](Scene& s) { s.strip = false; }, 0.01, 0.4},
        {"the text changed colour",
         [](Scene& s) {
             s.textColour = {0.4f, 1, 1, 1};
         },
         0.01, 0.4},
        {"the text moved",
         [](Scene& s) {
             s.textAt = {-1.5f, 3.5f};
         },
         0.01, 0.4},
        {"the picture moved and faded",
         [](Scene& s) {
             s.picture = {1.8f, 1.0f}, s.pictureAlpha = 0.5f;
         },
         0.01, 0.4},
        {"the clear colour changed",
         [](Scene& s) {
             s.clear = {0.2f, 0, 0, 1};
         },
         1, 1},
        {"nothing changed again", [](Scene&) {}, 0, 0},
    };
    Scene scene;
    for (const Step& step : steps) {
        step.change(scene);
        ExpectSame(scene, step.name);
        EXPECT_GE(keeper->repaintedShare(), step.leastShare) << step.name;
        EXPECT_LE(keeper->repaintedShare(), step.mostShare) << step.name;
    }
}

TEST_F(FrameKeeperTest, AFrameDrawnWholeInBetweenIsNotTakenForTheKeptOne) {
    Scene scene;
    ExpectSame(scene, "kept");
    // Someone draws straight onto the device: the next kept frame cannot build on it.
    Canvas direct(*kept);
    direct.BeginFrame({1, 1, 1, 1});
    direct.EndFrame();
    ExpectSame(scene, "kept after a whole frame");
    EXPECT_EQ(keeper->repaintedShare(), 1);
}

TEST_F(FrameKeeperTest, AReusedDrawingChangesNothing) {
    const auto frame = [&](bool reuse) {
        keptCanvas->BeginFrame({0, 0, 0, 1});
        keeper->BeginItem(7);
        keptCanvas->BeginDrawable(kView, {}, 1);
        if (!reuse || !keeper->ReuseItem(7)) keptCanvas->FillCircle({0, 0}, 2, {1, 1, 1, 0.5f});
        keptCanvas->EndFrame();
    };
    frame(true);  // nothing to reuse yet: drawn
    EXPECT_EQ(keeper->repaintedShare(), 1);
    frame(true);
    EXPECT_EQ(keeper->repaintedShare(), 0);
    EXPECT_FALSE(keeper->ReuseItem(8)) << "no drawing of that item was kept";
}

TEST(JoinRects, JoinsTheRectanglesThatAddTheLeastArea) {
    struct Case {
        const char* name;
        std::vector<PixelRect> rects;
        std::size_t most;
        std::vector<PixelRect> joined;
    };
    const Case cases[] = {
        {"few enough", {{0, 0, 10, 10}, {50, 50, 10, 10}}, 2, {{0, 0, 10, 10}, {50, 50, 10, 10}}},
        {"into one box", {{0, 0, 10, 10}, {50, 50, 10, 10}}, 1, {{0, 0, 60, 60}}},
        {"the near pair first",
         {{0, 0, 10, 10}, {10, 0, 10, 10}, {100, 100, 5, 5}},
         2,
         {{0, 0, 20, 10}, {100, 100, 5, 5}}},
        {"overlapping ones", {{0, 0, 20, 20}, {10, 10, 20, 20}, {200, 0, 4, 4}}, 2, {{0, 0, 30, 30}, {200, 0, 4, 4}}},
    };
    for (const Case& c : cases) {
        std::vector<PixelRect> rects = c.rects;
        JoinRects(rects, c.most);
        EXPECT_EQ(rects, c.joined) << c.name;
    }
}

// A drawable whose look drifts slowly, counting its drawings.
class SlowLook : public Drawable {
public:
    SlowLook() { drawnWhenLookChanges = true; }
    void Draw(Canvas& canvas) override {
        ++drawings;
        canvas.FillCircle({0, 0}, 1, {1, 1, 1, 0.5f});
    }
    std::uint64_t LookKey() const override { return look; }
    int drawings = 0;
    std::uint64_t look = 0;
};

TEST(SlowLooks, AreDrawnAfreshOnlyWhenTheirLookChanges) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (run under xvfb-run)";
    auto window = HiddenWindow(false);
    ASSERT_NE(window, nullptr);
    SdlBackend* backend = &window->backend();
    World world;
    RenderSystem& render = world.Get<RenderSystem>();
    render.SetBackend(backend);
    auto* slow = world.Create("sky")->AddComponent<SlowLook>();
    const auto framesDrawn = [&](int frames) {
        const int before = slow->drawings;
        for (int i = 0; i < frames; ++i) world.Step(0.02f);
        return slow->drawings - before;
    };
    // Without a kept frame every frame draws it.
    EXPECT_EQ(framesDrawn(8), 8);
    backend->SetKeepingFrame(true);
    if (!backend->KeepsFrame()) GTEST_SKIP() << "this display's renderer keeps no frame";
    EXPECT_EQ(framesDrawn(8), 1) << "drawn once when the frame begins to be kept";
    ASSERT_NE(render.frameKeeper(), nullptr);
    EXPECT_EQ(render.frameKeeper()->repaintedShare(), 0) << "shown again, it changes nothing";
    slow->look = 1;
    EXPECT_EQ(framesDrawn(1), 1) << "a new look is drawn at once";
    EXPECT_EQ(render.frameKeeper()->repaintedShare(), 0) << "drawn afresh the same, it changes nothing";
    // Moved, it is shown where it was until its look next changes, and then painted again.
    slow->transform().localPosition = {0.5f, 0, 0};
    EXPECT_EQ(framesDrawn(4), 0);
    EXPECT_EQ(render.frameKeeper()->repaintedShare(), 0);
    slow->look = 2;
    EXPECT_EQ(framesDrawn(1), 1);
    EXPECT_GT(render.frameKeeper()->repaintedShare(), 0);
    // Hidden for a frame, it is drawn afresh when it shows again.
    slow->visible = false;
    framesDrawn(1);
    slow->visible = true;
    EXPECT_EQ(framesDrawn(1), 1);
}

}  // namespace
