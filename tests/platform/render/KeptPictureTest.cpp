#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/render/Canvas.h"
#include "platform/render/SdlBackend.h"
#include "platform/render/Window.h"

using namespace platform;

namespace {

// A small window that is never shown, for drawing on the display's renderer.
std::unique_ptr<Window> SmallHiddenWindow() {
    WindowOptions options;
    options.width = 160;
    options.height = 160;
    options.hidden = true;
    options.vsync = false;
    return Window::Open(options);
}

// Pixels where the two pictures differ by more than `by` in some channel; -1 for pictures of
// different sizes.
int PixelsApart(const Image& a, const Image& b, int by) {
    if (a.rgba.size() != b.rgba.size()) return -1;
    int apart = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        int largest = 0;
        for (std::size_t k = 0; k < 3; ++k)
            largest = std::max(largest, std::abs(int{a.rgba[i + k]} - int{b.rgba[i + k]}));
        apart += largest > by ? 1 : 0;
    }
    return apart;
}

// A canvas on SDL's software renderer, 160 x 160 pixels, 16 pixels a unit, origin in the middle.
class KeptPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = SdlBackend::CreateOffscreen(160, 160);
        ASSERT_NE(backend, nullptr);
        canvas = std::make_unique<Canvas>(*backend);
    }
    void Begin(const Matrix2D& objectToWorld = {}, float alpha = 1) {
        canvas->BeginFrame({0.3f, 0.3f, 0.3f, 1});
        canvas->BeginDrawable(kView, objectToWorld, alpha);
    }
    Image End() {
        canvas->EndFrame();
        auto image = backend->ReadPixels();
        return image ? *image : Image{};
    }
    // An opaque disc under a half-transparent one: soft edges and see-through parts both.
    static void Paint(Canvas& c) {
        c.FillCircle({0, 0}, 2, {1, 0.2f, 0.1f, 1});
        c.FillCircle({1, 1}, 1.5f, {0.1f, 0.3f, 1, 0.5f});
    }
    void DrawKept(std::uint64_t key = 7) {
        canvas->DrawKept(key, {-2.1f, -2.1f}, {2.6f, 2.6f}, [](Canvas& c) { Paint(c); });
    }
    static constexpr Matrix2D kView{16, 0, 80, 0, -16, 80};
    std::unique_ptr<SdlBackend> backend;
    std::unique_ptr<Canvas> canvas;
};

TEST_F(KeptPictureTest, KeptCopyLooksLikeTheDrawingItself) {
    struct Case {
        const char* name;
        Matrix2D place;
        float alpha;
    };
    const Case cases[] = {
        {"in place", {}, 1},
        {"moved and turned", Matrix2D::TRS({1.3f, -0.7f}, 30, {1, 1}), 1},
        {"faded", Matrix2D::Translate({-1, 0.5f}), 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Begin(c.place, c.alpha);
        Paint(*canvas);
        const Image direct = End();
        Begin(c.place, c.alpha);
        DrawKept();
        const Image kept = End();
        ASSERT_FALSE(kept.rgba.empty());
        if (c.alpha == 1) {
            // The discs cover about 2,000 pixels and their rims about 400: a copy made at a slightly
            // larger scale may differ along the rims, never by a misplaced or missing shape.
            const int apart = PixelsApart(direct, kept, 40);
            EXPECT_GE(apart, 0);
            EXPECT_LE(apart, 450);
        }
        // Inside the opaque disc only (a kept picture fades as a whole, so where the discs overlap
        // a faded copy differs from shapes faded one by one), and a corner well away from both.
        const Vec2 centre = (kView * c.place).Apply({-1.2f, -1.2f});
        const auto* middle = kept.At(static_cast<int>(centre.x), static_cast<int>(centre.y));
        const auto* wanted = direct.At(static_cast<int>(centre.x), static_cast<int>(centre.y));
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(middle[k], wanted[k], 3) << "channel " << k;
        EXPECT_EQ(kept.At(2, 2)[0], direct.At(2, 2)[0]);
    }
}

TEST_F(KeptPictureTest, PicturesAreMadeOncePerKeyAndScreenSize) {
    Begin();
    DrawKept();
    End();
    EXPECT_EQ(canvas->picturesMade(), 1);
    // Moved or turned: the same picture.
    Begin(Matrix2D::TRS({2, 1}, 45, {1, 1}));
    DrawKept();
    End();
    EXPECT_EQ(canvas->picturesMade(), 1);
    // Another key, or much larger on the screen (never stretched): a new picture each.
    Begin();
    DrawKept(8);
    canvas->PushTransform(Matrix2D::Scale({1.5f, 1.5f}));
    DrawKept();
    End();
    EXPECT_EQ(canvas->picturesMade(), 3);
    EXPECT_EQ(backend->pictureCount(), 3u);
    EXPECT_GT(canvas->stats().triangles, 0);
    EXPECT_LE(canvas->stats().triangles, 4) << "two kept copies are two quads";
}

TEST_F(KeptPictureTest, UnusedPicturesAreFreedAndMadeAgainWhenWanted) {
    Begin();
    DrawKept(1);
    DrawKept(2);
    End();
    for (long frame = 0; frame <= SdlBackend::kPictureKeepFrames + 30; ++frame) {
        Begin();
        DrawKept(1);
        End();
    }
    EXPECT_EQ(backend->pictureCount(), 1u);
    Begin();
    DrawKept(2);
    End();
    EXPECT_EQ(canvas->picturesMade(), 3);
}

// A sky: two opaque gradients over the whole screen and a disc on them.
void PaintSky(Canvas& c) {
    const Vec2 corners[6] = {{-6, 6}, {6, 6}, {6, 0}, {-6, 0}, {6, -6}, {-6, -6}};
    const Color colours[6] = {{0.1f, 0.1f, 0.4f, 1}, {0.1f, 0.1f, 0.4f, 1}, {0.5f, 0.3f, 0.5f, 1},
                              {0.5f, 0.3f, 0.5f, 1}, {0.8f, 0.5f, 0.6f, 1}, {0.8f, 0.5f, 0.6f, 1}};
    const int triangles[12] = {0, 1, 2, 0, 2, 3, 3, 2, 4, 3, 4, 5};
    c.FillTriangles(corners, colours, triangles);
    c.FillCircle({2, 2}, 1.5f, {1, 1, 0.8f, 1});
}

TEST_F(KeptPictureTest, BackdropLooksLikeTheDrawingAndHidesWhatIsUnder) {
    Begin();
    PaintSky(*canvas);
    const Image direct = End();
    Begin();
    // Something under the backdrop must not show through it.
    canvas->FillCircle({-2, -2}, 2, {0, 1, 0, 1});
    canvas->DrawBackdrop(3, [](Canvas& c) { PaintSky(c); });
    const Image kept = End();
    ASSERT_FALSE(kept.rgba.empty());
    EXPECT_EQ(PixelsApart(direct, kept, 2), 0);
}

TEST_F(KeptPictureTest, OpaqueFillLooksLikeTheDrawingAndWhatComesAfterBlendsAgain) {
    const Vec2 corners[4] = {{-6, 6}, {6, 6}, {6, -6}, {-6, -6}};
    const Color colours[4] = {
        {0.1f, 0.1f, 0.4f, 1}, {0.1f, 0.1f, 0.4f, 1}, {0.8f, 0.5f, 0.6f, 1}, {0.8f, 0.5f, 0.6f, 1}};
    const int triangles[6] = {0, 1, 2, 0, 2, 3};
    auto gradient = [&](Canvas& c) { c.FillTriangles(corners, colours, triangles); };
    Begin();
    gradient(*canvas);
    const Image direct = End();
    Begin();
    canvas->FillOpaque(gradient);
    // Unblended, this half-transparent disc would replace the sky under it.
    canvas->FillCircle({2, 2}, 1, {1, 1, 1, 0.5f});
    const Image opaque = End();
    Begin();
    gradient(*canvas);
    canvas->FillCircle({2, 2}, 1, {1, 1, 1, 0.5f});
    const Image blendedAfter = End();
    ASSERT_FALSE(opaque.rgba.empty());
    EXPECT_EQ(PixelsApart(blendedAfter, opaque, 2), 0);
    EXPECT_GT(PixelsApart(direct, opaque, 2), 0) << "the disc drawn after shows";
}

TEST_F(KeptPictureTest, BackdropIsMadeAgainOnlyWhenItsKeyOrViewChanges) {
    auto draw = [&](std::uint64_t key, const Matrix2D& place) {
        Begin(place);
        canvas->DrawBackdrop(key, [](Canvas& c) { PaintSky(c); });
        End();
    };
    draw(3, {});
    draw(3, {});
    EXPECT_EQ(canvas->picturesMade(), 1);
    EXPECT_EQ(canvas->stats().triangles, 2) << "a made backdrop is one copy";
    draw(4, {});
    EXPECT_EQ(canvas->picturesMade(), 2);
    // The view moved: the picture of the old one would be wrong.
    draw(4, Matrix2D::Translate({0.5f, 0}));
    EXPECT_EQ(canvas->picturesMade(), 3);
    // Faded, it cannot hide what is under it: drawn as it comes.
    Begin({}, 0.5f);
    canvas->DrawBackdrop(4, [](Canvas& c) { PaintSky(c); });
    End();
    EXPECT_EQ(canvas->picturesMade(), 3);
    EXPECT_GT(canvas->stats().triangles, 2);
}

TEST_F(KeptPictureTest, FillCountsOnlyPixelsOnTheScreen) {
    struct Case {
        const char* name;
        Vec2 centre;
        double pixels;  // of the 8 x 8 unit square, 128 x 128 pixels
        bool counting = true;
    };
    const Case cases[] = {
        {"inside", {0, 0}, 128.0 * 128.0},
        {"half off the left edge", {-5, 0}, 128.0 * 64.0},
        {"off the screen", {20, 0}, 0},
        {"not asked for", {0, 0}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas->SetCountingFill(c.counting);
        Begin();
        const Vec2 o = c.centre;
        const Vec2 square[4] = {o + Vec2{-4, -4}, o + Vec2{4, -4}, o + Vec2{4, 4}, o + Vec2{-4, 4}};
        const Color colour[1] = {{1, 1, 1, 1}};
        const int triangles[6] = {0, 1, 2, 0, 2, 3};
        canvas->FillTriangles(square, colour, triangles);
        End();
        EXPECT_NEAR(canvas->stats().pixelsFilled, c.pixels, 1.0);
    }
}

// A small hidden window on the display's renderer, 16 pixels a unit, origin in the middle.
class KeptPicturesOnTheDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
        window = SmallHiddenWindow();
        ASSERT_NE(window, nullptr);
        canvas = std::make_unique<Canvas>(window->backend());
    }
    SdlBackend& backend() { return window->backend(); }
    Image Read() {
        auto image = backend().ReadPixels();
        return image ? *image : Image{};
    }

    static constexpr Matrix2D view{16, 0, 80, 0, -16, 80};
    std::unique_ptr<Window> window;
    std::unique_ptr<Canvas> canvas;
};

// The display's renderer (under Xvfb, Mesa's software GL) blends premultiplied colours, so its
// pictures share pages and plain shapes go in the same batches: the frame must still look like
// the shapes drawn one by one, in their order.
TEST_F(KeptPicturesOnTheDisplay, BatchedCopiesAndShapesLookLikeTheDrawing) {
    // Pictures of several sizes (more than a page holds), a shape over each.
    auto frame = [&](bool kept) {
        canvas->BeginFrame({0.3f, 0.3f, 0.3f, 1});
        canvas->BeginDrawable(view, {}, 1);
        for (int i = 0; i < 40; ++i) {
            // Every other one is large (hundreds of pixels, mostly off the screen, its rim across
            // it): they do not fit on one page.
            const bool large = i % 2 == 1;
            const float r = large ? 14.0f + 0.3f * static_cast<float>(i) : 0.5f + 0.05f * static_cast<float>(i);
            const Vec2 at{-3.0f + 0.15f * static_cast<float>(i), -3.0f + 0.15f * static_cast<float>(i)};
            const Vec2 centre = large ? at - Vec2{r - 2, 0} : at;
            const Color colour{0.1f * static_cast<float>(i % 10), 0.4f, 1 - 0.02f * static_cast<float>(i), 0.8f};
            canvas->PushTransform(Matrix2D::Translate(centre));
            auto paint = [&](Canvas& c) { c.FillCircle({0, 0}, r, colour); };
            if (kept)
                canvas->DrawKept(static_cast<std::uint64_t>(100 + i), {-r, -r}, {r, r}, paint);
            else
                paint(*canvas);
            canvas->PopTransform();
            canvas->FillRoundedRect(at + Vec2{0.6f, 0}, {0.5f, 0.3f}, 0.1f, {1, 0.9f, 0.2f, 0.6f});
        }
        canvas->EndFrame();
        return Read();
    };
    const Image direct = frame(false);
    const Image kept = frame(true);
    ASSERT_FALSE(direct.rgba.empty());
    ASSERT_EQ(direct.rgba.size(), kept.rgba.size());
    const int apart = PixelsApart(direct, kept, 40);
    // Rims may differ where a copy was made at a slightly larger scale; shapes never go missing or change order.
    EXPECT_LE(apart, 600);
    EXPECT_EQ(canvas->picturesMade(), 40);
}

// The first frame's few small pictures go on a small page, which a full one replaces as the
// second frame begins, or at once should a picture outgrow it: the small ones are made again on
// the full page, and every frame looks as it would have on a full page from the start.
TEST_F(KeptPicturesOnTheDisplay, AFullPageReplacesTheStarterPageAfterTheFirstFrameOrOnceOutgrown) {
    auto frame = [&](bool withLarge) {
        canvas->BeginFrame({0.3f, 0.3f, 0.3f, 1});
        canvas->BeginDrawable(view, {}, 1);
        for (int i = 0; i < 3; ++i) {
            canvas->PushTransform(Matrix2D::Translate({-2.0f + 2.0f * static_cast<float>(i), 1}));
            canvas->DrawKept(static_cast<std::uint64_t>(700 + i), {-1, -1}, {1, 1}, [&](Canvas& c) {
                c.FillCircle({0, 0}, 1, {0.3f * static_cast<float>(i), 0.6f, 1, 0.8f});
            });
            canvas->PopTransform();
        }
        // A small shape, which samples the white corner of the page it is batched with.
        canvas->FillRoundedRect({2, -2}, {0.5f, 0.3f}, 0.1f, {1, 0.9f, 0.2f, 0.6f});
        if (withLarge) {
            // 640 pixels across, more than the starter page holds; its edge crosses the screen.
            canvas->PushTransform(Matrix2D::Translate({-18, -3}));
            canvas->DrawKept(710, {-20, -20}, {20, 20}, [](Canvas& c) {
                c.FillCircle({0, 0}, 20, {1, 0.4f, 0.2f, 0.7f});
            });
            canvas->PopTransform();
        }
        canvas->EndFrame();
        return Read();
    };
    struct Case {
        const char* name;
        bool largeFirst;  // the first frame outgrows the starter
        int madeInFirst, madeBySecond;
    };
    for (const Case& c :
         {Case{"replaced after the first frame", false, 3, 6}, Case{"outgrown in the first frame", true, 4, 7}}) {
        SCOPED_TRACE(c.name);
        canvas.reset();
        window = SmallHiddenWindow();
        ASSERT_NE(window, nullptr);
        canvas = std::make_unique<Canvas>(window->backend());
        const Image first = frame(c.largeFirst);
        EXPECT_EQ(canvas->picturesMade(), c.madeInFirst);
        const Image second = frame(c.largeFirst);
        EXPECT_EQ(canvas->picturesMade(), c.madeBySecond) << "the small pictures are made again on the full page";
        EXPECT_EQ(backend().pageCount(), 1);
        ASSERT_FALSE(first.rgba.empty());
        EXPECT_EQ(PixelsApart(first, second, 2), 0);
        EXPECT_EQ(PixelsApart(frame(c.largeFirst), second, 2), 0);
        EXPECT_EQ(canvas->picturesMade(), c.madeBySecond);
    }
}

// A picture made after the frame has already drawn from its page is drawn from a texture of its
// own (writing to the page would make the device finish the frame so far), and goes on its page
// when the next frame begins: both frames look the same, and the second draws it in the batch.
TEST_F(KeptPicturesOnTheDisplay, APictureMadeWhileItsPageIsDrawnGoesOnItsPageNextFrame) {
    auto frame = [&](std::uint64_t key) {
        canvas->BeginFrame({0.3f, 0.3f, 0.3f, 1});
        canvas->BeginDrawable(view, {}, 1);
        // A small shape first: it samples the page's white corner.
        canvas->FillRoundedRect({-3, -3}, {0.5f, 0.3f}, 0.1f, {1, 0.9f, 0.2f, 0.6f});
        for (int i = 0; i < 3; ++i) {
            canvas->PushTransform(Matrix2D::Translate({-2.0f + 2.0f * static_cast<float>(i), 0}));
            canvas->DrawKept(key + static_cast<std::uint64_t>(i), {-1, -1}, {1, 1}, [&](Canvas& c) {
                c.FillCircle({0, 0}, 1, {0.2f * static_cast<float>(i), 0.5f, 1, 0.7f});
            });
            canvas->PopTransform();
        }
        canvas->FillRoundedRect({2, 2}, {0.5f, 0.3f}, 0.1f, {0.2f, 0.9f, 1, 0.6f});
        canvas->EndFrame();
        return std::pair{Read(), backend().deviceCalls()};
    };
    // A first frame, whose starter page the next frame replaces: the frames below use the full one.
    canvas->BeginFrame({0.3f, 0.3f, 0.3f, 1});
    canvas->BeginDrawable(view, {}, 1);
    canvas->FillRoundedRect({-3, -3}, {0.5f, 0.3f}, 0.1f, {1, 0.9f, 0.2f, 0.6f});
    canvas->EndFrame();
    const auto [made, madeCalls] = frame(500);
    const auto [onPage, onPageCalls] = frame(500);
    // The same pictures under new keys, in a frame whose page is drawn from again.
    const auto [madeAgain, madeAgainCalls] = frame(600);
    ASSERT_FALSE(made.rgba.empty());
    ASSERT_EQ(made.rgba.size(), onPage.rgba.size());
    EXPECT_EQ(PixelsApart(made, onPage, 2), 0);
    EXPECT_EQ(madeAgain.rgba, made.rgba);
    EXPECT_EQ(canvas->picturesMade(), 6);
    // Made: each picture its own device call between two batches; on its page: one batch.
    EXPECT_GT(madeCalls, onPageCalls);
    EXPECT_EQ(madeAgainCalls, madeCalls);
    EXPECT_EQ(onPageCalls, 1);
}

}  // namespace

namespace {

// A picture that changes every frame (a glow that grows, a counter that counts) is made again
// each time under a new key: the place of the old ones is used again, so the pages a long run
// takes are no more than its first seconds took.
TEST_F(KeptPicturesOnTheDisplay, PicturesMadeFrameAfterFrameKeepToTheirPages) {
    // 6,000 pictures of up to 300 pixels square: some 30 pages if no place were used again.
    constexpr int kFrames = 1200;
    int firstHalf = 0, secondHalf = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        canvas->BeginFrame({0.3f, 0.3f, 0.3f, 1});
        canvas->BeginDrawable(view, {}, 1);
        for (int i = 0; i < 5; ++i) {
            const float r = 2.0f + 0.4f * static_cast<float>((frame * 7 + i * 13) % 20);
            canvas->DrawKept(static_cast<std::uint64_t>(frame * 5 + i), {-r, -r}, {r, r}, [&](Canvas& c) {
                c.FillCircle({0, 0}, r, {1, 0.5f, 0.2f, 0.5f});
            });
        }
        canvas->EndFrame();
        int& most = frame < kFrames / 2 ? firstHalf : secondHalf;
        most = std::max(most, backend().pageCount());
    }
    EXPECT_EQ(canvas->picturesMade(), 5 * kFrames);
    EXPECT_LE(secondHalf, firstHalf);
    EXPECT_LT(firstHalf, 10);
}

}  // namespace
