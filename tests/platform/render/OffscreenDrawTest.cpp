/*
 * Builds small worlds, steps them one frame into an offscreen SDL picture, and checks the pixels
 * that come out: drawing order, alpha, camera placement and text. The fixture joins a World, its
 * RenderSystem and an SdlBackend; helpers add a circle or a label, and Frame() steps the world
 * before it copies the picture. Expected positions follow from the scale: the world's origin falls
 * on pixel (80, 80). The text tests share one process-wide FontLibrary, and those needing a real
 * font are skipped where none can be opened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/input/Camera.h"
#include "platform/render/CanvasGroup.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlBackend.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TextRenderer.h"

using namespace platform;

namespace {

// Draws real pixels with SDL's software renderer into a picture of its own: no display needed.
// 16 pixels per world unit: the default view is 10 units tall on a 160 × 160 picture.
class OffscreenDrawTest : public ::testing::Test {
protected:
    // The black clear colour lets the tests read brightness as coverage: whatever is lit was drawn
    // by the scene.
    void SetUp() override {
        backend = SdlBackend::CreateOffscreen(160, 160);
        ASSERT_NE(backend, nullptr);
        render.SetBackend(backend.get());
        render.clearColor = {0, 0, 0, 1};
    }
    // Members are destroyed in reverse order, so the backend goes before the world. Detaching it
    // here keeps the render system from holding a dangling pointer in between.
    void TearDown() override { render.SetBackend(nullptr); }

    // Leaves the shape kind at its default, so the radius alone sets the outline. With no parent
    // given the object stands at the top level of the world.
    ShapeRenderer* Circle(Vec2 at, float radius, Color color, GameObject* parent = nullptr) {
        auto* shape = world.Create("circle", parent)->AddComponent<ShapeRenderer>();
        shape->radius = radius;
        shape->fillColor = color;
        shape->transform().localPosition = at;
        return shape;
    }
    // Each call advances the world by a frame, so two calls in a test are two successive frames. A
    // failed read gives a default Image instead of ending the test here.
    Image Frame() {
        world.Step(1.0f / 60);
        auto image = backend->ReadPixels();
        return image ? *image : Image{};
    }
    // Rows count downwards from the top of the picture, opposite to the world's y axis.
    static int Red(const Image& image, int x, int y) { return image.At(x, y)[0]; }
    static int Blue(const Image& image, int x, int y) { return image.At(x, y)[2]; }

    // Must be declared before `render`, whose initialiser already asks this world for its system.
    World world;
    RenderSystem& render = world.Get<RenderSystem>();
    std::unique_ptr<SdlBackend> backend;
};

TEST_F(OffscreenDrawTest, LaterSiblingsCoverEarlierOnesAndEdgesAreSoft) {
    GameObject* scene = world.Create("scene");
    ShapeRenderer* circle = Circle({0, 0}, 2, {1, 0, 0, 1}, scene);  // pixels 48..112 across the middle
    auto* square = world.Create("square", scene)->AddComponent<ShapeRenderer>();
    square->shape = ShapeKind::RoundedRect;
    square->size = {2, 2};
    square->fillColor = {0, 0, 1, 1};
    square->transform().localPosition = {2, 0, 0};  // pixels 96..128

    const Image image = Frame();
    ASSERT_EQ(image.width, 160);
    // Pixel 60 is world x = (60 - 80) / 16 = -1.25: inside the circle, left of the square's edge
    // at 96. Pixel 104 below is x = 1.5, which both shapes cover.
    EXPECT_EQ(Red(image, 60, 80), 255);    // the circle alone
    EXPECT_EQ(Blue(image, 104, 80), 255);  // the square over the circle
    EXPECT_EQ(Red(image, 104, 80), 0);
    EXPECT_EQ(Red(image, 20, 20), 0);  // the clear colour
    // Across the circle's left edge the red rises through in-between values.
    int between = 0;
    // The edge lies at 80 - 2 * 16 = 48, so the eight pixels from 44 to 51 straddle it. A hard
    // edge would jump from 0 to 255 and count nothing.
    for (int x = 44; x < 52; ++x) between += Red(image, x, 80) > 10 && Red(image, x, 80) < 245 ? 1 : 0;
    EXPECT_GE(between, 1);

    // Putting the circle last draws it above the square.
    circle->gameObject()->SetAsLastSibling();
    EXPECT_EQ(Red(Frame(), 104, 80), 255);
}

// White on black makes the red value the alpha itself: 0.5 * 255 is about 128. The shape's own
// alpha then multiplies the group's, 0.5 * 0.5 * 255, about 64.
TEST_F(OffscreenDrawTest, CanvasGroupAlphaReachesThePixels) {
    auto* shape = Circle({0, 0}, 2, {1, 1, 1, 1});
    shape->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    EXPECT_NEAR(Red(Frame(), 80, 80), 128, 2);
    shape->SetAlpha(0.5f);
    EXPECT_NEAR(Red(Frame(), 80, 80), 64, 2);
}

// The circle and the camera share x and y, so the circle must land in the middle of the picture.
// The orthographic size is half the view's height: 160 / (2 * 2.5) gives 32 pixels per unit. The
// probes at 14 and 18 pixels stay two pixels off the edge at 16, clear of its soft rim.
TEST_F(OffscreenDrawTest, TheMainCameraPlacesTheWorld) {
    Circle({3, 2}, 0.5f, {1, 1, 1, 1});
    GameObject* eye = world.Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform().localPosition = {3, 2, -10};
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographicSize = 2.5f;  // 32 pixels per unit on this picture
    // The camera thinks in a screen of another size: the picture still shows its whole view.
    camera->SetScreenSize(320, 320);
    const Image image = Frame();
    EXPECT_EQ(Red(image, 80, 80), 255);
    EXPECT_EQ(Red(image, 80 + 14, 80), 255);  // 0.5 units = 16 px from the centre
    EXPECT_EQ(Red(image, 80 + 18, 80), 0);
}

class OffscreenTextTest : public OffscreenDrawTest {
protected:
    // Returns null when the face cannot be opened, and callers then skip. The font is tried before
    // the label is created, so a null result leaves nothing behind in the world.
    TextRenderer* Text(std::string text, Font font) {
        if (!FontLibrary::Shared().Get(font, 16)) return nullptr;
        auto* label = world.Create("label")->AddComponent<TextRenderer>();
        label->text = std::move(text);
        label->font = font;
        label->size = 2;
        return label;
    }
    // Steps four bytes at a time to look at the red channel of each RGBA pixel. The threshold at
    // half brightness leaves out the faint rims of the glyphs.
    static int LitPixels(const Image& image) {
        int lit = 0;
        for (std::size_t i = 0; i < image.rgba.size(); i += 4) lit += image.rgba[i] > 128 ? 1 : 0;
        return lit;
    }
};

TEST_F(OffscreenTextTest, LatinAndChineseTextsDrawWithTheirFaces) {
    for (const auto& [text, font] :
         {std::pair{std::string("Tamo"), Font::Latin}, std::pair{std::string("梦"), Font::CJK}}) {
        SCOPED_TRACE(text);
        TextRenderer* label = Text(text, font);
        // The skip leaves the whole test, not just this turn of the loop: without the Latin face
        // the Chinese text is not tried either.
        if (label == nullptr) GTEST_SKIP() << "no system font for this face";
        const int lit = LitPixels(Frame());
        EXPECT_GT(lit, 50);
        // An invisible label must leave the picture black, which shows that the pixels counted
        // before were its own.
        label->alpha = 0;
        EXPECT_EQ(LitPixels(Frame()), 0);
        // Removed so that the next text is counted alone.
        world.Destroy(label->gameObject());
    }
}

TEST_F(OffscreenTextTest, TheAlignedPointOfTheTextSitsOnItsPosition) {
    TextRenderer* label = Text("Ag", Font::Latin);
    if (label == nullptr) GTEST_SKIP() << "no system font";
    struct Case {
        TextAlign align;
        int side;  // +1: the text lies right of and below the point (on the screen); -1: left and above
    };
    for (const Case c : {Case{TextAlign::UpperLeft, 1}, Case{TextAlign::LowerRight, -1}}) {
        label->alignment = c.align;
        const Image image = Frame();
        int lit = 0, wrongSide = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (image.At(x, y)[0] < 128) continue;
                ++lit;
                // Multiplying by the side folds both cases into one comparison and leaves one
                // pixel of tolerance. For LowerRight, x = 85 gives (85 - 80) * -1 = -5 and counts
                // as wrong, while x = 81 gives -1 and passes.
                if ((x - 80) * c.side < -1 || (y - 80) * c.side < -1) ++wrongSide;
            }
        }
        EXPECT_GT(lit, 50);
        EXPECT_EQ(wrongSide, 0);
    }
}

TEST_F(OffscreenTextTest, MeasuresGrowWithTheTextAndItsSize) {
    // The label serves only to find out whether the font opens; measuring needs no object.
    if (Text("", Font::Latin) == nullptr) GTEST_SKIP() << "no system font";
    const Vec2 word = Canvas::MeasureText("Level", 1);
    EXPECT_GT(word.x, Canvas::MeasureText("Lev", 1).x);
    EXPECT_NEAR(Canvas::MeasureText("Level", 2).x, 2 * word.x, 0.01f * word.x);
    const Vec2 twoLines = Canvas::MeasureText("Level\nLevel", 1);
    EXPECT_FLOAT_EQ(twoLines.x, word.x);
    // The factor stays under 2 so that line spacing need not equal the measured height of a single
    // line.
    EXPECT_GT(twoLines.y, 1.8f * word.y);
}

TEST_F(OffscreenTextTest, TexturesAreKeptByTextAndSizeAndFreedWhenUnused) {
    TextRenderer* label = Text("Moves", Font::Latin);
    if (label == nullptr) GTEST_SKIP() << "no system font";
    Frame();
    EXPECT_EQ(backend->textCache().size(), 1u);
    // A fade or a new colour tints the same texture.
    label->color = {1, 0, 0, 1};
    label->alpha = 0.5f;
    Frame();
    EXPECT_EQ(backend->textCache().size(), 1u);
    label->text = "Moves 3";
    Frame();
    EXPECT_EQ(backend->textCache().size(), 2u);
    // The label still draws "Moves 3" in each of these frames, so only the texture for "Moves"
    // goes unused long enough to be dropped. The extra 30 frames are a margin past the limit.
    for (long i = 0; i < SdlBackend::kTextKeepFrames + 30; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(backend->textCache().size(), 1u);
}

TEST_F(OffscreenTextTest, AFontThatCannotBeOpenedIsSaidOnceAndTextIsSkipped) {
    // The library is shared by the whole process, so the path is put back at the end for the tests
    // that follow.
    const auto usual = FontLibrary::Shared().FontPath(Font::Latin);
    FontLibrary::Shared().SetFontPath(Font::Latin, "/no/such/font.ttf");
    LogCapture log;
    // Created by hand because Text() would return null for a font that does not open.
    auto* label = world.Create("label")->AddComponent<TextRenderer>();
    label->text = "Level 1";
    Frame();
    Frame();
    EXPECT_EQ(log.Count("The font '/no/such/font.ttf' for Latin (DejaVu Sans) text cannot be opened "
                        "(Couldn't open /no/such/font.ttf); that text is not drawn"),
              1);
    // Without a font a text measures as zero instead of failing.
    EXPECT_EQ(Canvas::MeasureText("Level 1", 1), Vec2{});
    FontLibrary::Shared().SetFontPath(Font::Latin, usual.value_or(""));
}

}  // namespace
