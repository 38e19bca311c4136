#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/Canvas.h"

using namespace platform;

namespace {

// Keeps every triangle and text the canvas hands over.
class RecordingBackend : public RenderBackend {
public:
    Vec2 ScreenSize() const override { return {200, 100}; }
    bool DrawsPixels() const override { return true; }
    void BeginFrame(Color) override {}
    void DrawGeometry(std::span<const Vertex> v, std::span<const int> i) override {
        const int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), v.begin(), v.end());
        for (int index : i) indices.push_back(base + index);
        ++batches;
    }
    void DrawText(const TextDraw& text) override {
        texts.push_back(text);
        texts.back().utf8 = {};
        textOrder.push_back(batches);
    }
    void EndFrame() override {}

    // The area of the triangles whose corners are all fully covered (the shape without its
    // fading rim).
    float SolidArea() const {
        float sum = 0;
        for (std::size_t k = 0; k < indices.size(); k += 3) {
            const Vertex& a = vertices[static_cast<std::size_t>(indices[k])];
            const Vertex& b = vertices[static_cast<std::size_t>(indices[k + 1])];
            const Vertex& c = vertices[static_cast<std::size_t>(indices[k + 2])];
            if (a.color.a == 0 || b.color.a == 0 || c.color.a == 0) continue;
            sum += std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                             (b.position.y - a.position.y) * (c.position.x - a.position.x)) *
                   0.5f;
        }
        return sum;
    }
    float MaxAlpha() const {
        float m = 0;
        for (const Vertex& v : vertices) m = std::max(m, v.color.a);
        return m;
    }
    float MinAlpha() const {
        float m = 1;
        for (const Vertex& v : vertices) m = std::min(m, v.color.a);
        return m;
    }

    std::vector<Vertex> vertices;
    std::vector<int> indices;
    std::vector<TextDraw> texts;
    std::vector<int> textOrder;  // batches sent before each text
    int batches = 0;
};

// 10 pixels per unit, y up, the origin at pixel (100, 50).
const Matrix2D kView{10, 0, 100, 0, -10, 50};

class CanvasTest : public ::testing::Test {
protected:
    void Start(Matrix2D object = {}, float alpha = 1) {
        canvas.BeginFrame({0, 0, 0, 1});
        canvas.BeginDrawable(kView, object, alpha);
    }
    RecordingBackend backend;
    Canvas canvas{backend};
};

TEST_F(CanvasTest, ConcavePolygonKeepsItsAreaInsideASoftRim) {
    const std::vector<Vec2> ell{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};  // 5 square units
    Start();
    canvas.FillPolygon(ell, {1, 0, 0, 1});
    canvas.EndFrame();
    // 500 square pixels; the solid part is the shape drawn in by half a pixel all round: a
    // 120 px perimeter, and four outer corners against one inner one.
    EXPECT_NEAR(backend.SolidArea(), 500 - 120 * 0.5f + 0.25f * (5 - 1), 0.01f);
    EXPECT_EQ(backend.MinAlpha(), 0.0f);  // the rim fades out
    EXPECT_EQ(backend.batches, 1);
}

TEST_F(CanvasTest, ViewObjectAndPushedTransformsCompose) {
    Start(Matrix2D::Translate({2, 1}));
    canvas.PushTransform(Matrix2D::Scale({2, 2}));
    canvas.FillCircle({1, 0}, 0.5f, {1, 1, 1, 1});
    canvas.PopTransform();
    canvas.EndFrame();
    // Centre at world (4, 1): pixel (140, 40), y down the screen; radius 10 px, the solid
    // part half a pixel less and the fade half a pixel more.
    ASSERT_FALSE(backend.vertices.empty());
    for (const Vertex& v : backend.vertices) {
        EXPECT_NEAR((v.position - Vec2{140, 40}).Length(), v.color.a > 0 ? 9.5f : 10.5f, 0.05f);
    }
}

TEST_F(CanvasTest, AlphaMultipliesAndPopsBack) {
    Start({}, 0.5f);
    canvas.PushAlpha(0.5f);
    canvas.FillRoundedRect({}, {2, 1}, 0.2f, {1, 1, 1, 0.8f});
    canvas.PopAlpha();
    canvas.PopAlpha();  // one pop too many keeps the drawable's own alpha
    EXPECT_FLOAT_EQ(canvas.alpha(), 0.5f);
    canvas.EndFrame();
    EXPECT_FLOAT_EQ(backend.MaxAlpha(), 0.2f);
}

TEST_F(CanvasTest, InvisibleShapesBuildNothingButCount) {
    Start({}, 0);
    canvas.FillCircle({}, 1, {1, 1, 1, 1});
    canvas.StrokePolyline(std::vector<Vec2>{{0, 0}, {1, 1}}, 0.1f, {1, 1, 1, 1});
    canvas.BeginDrawable(kView, {}, 1);
    // Nothing inside: no area, no radius, points on one line.
    canvas.FillRoundedRect({}, {0, 2}, 0, {1, 1, 1, 1});
    canvas.FillCircle({}, -1, {1, 1, 1, 1});
    canvas.FillPolygon(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}}, {1, 1, 1, 1});
    canvas.EndFrame();
    EXPECT_TRUE(backend.vertices.empty());
    EXPECT_EQ(canvas.stats().shapes, 5);
}

TEST_F(CanvasTest, PolylineCarriesItsGradientAndWidth) {
    Start();
    const std::vector<Vec2> points{{-2, 0}, {2, 0}};
    const std::vector<Color> colors{{1, 0, 0, 1}, {0, 0, 1, 1}};
    canvas.StrokePolyline(points, 0.4f, colors);
    canvas.EndFrame();
    float top = 1e9f, bottom = -1e9f;
    bool red = false, blue = false;
    for (const Vertex& v : backend.vertices) {
        if (v.color.a == 0) continue;
        top = std::min(top, v.position.y);
        bottom = std::max(bottom, v.position.y);
        red = red || (v.color.r == 1 && v.position.x < 100);
        blue = blue || (v.color.b == 1 && v.position.x > 100);
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(blue);
    // 4 px wide: the solid core is 3 px, the rest is the fading edge.
    EXPECT_NEAR(bottom - top, 4 - 1, 0.01f);
}

TEST_F(CanvasTest, TextIsPlacedSizedTurnedAndKeepsItsPlaceInTheOrder) {
    Start(Matrix2D::TRS({1, 1}, 90, {1, 1}));
    canvas.FillCircle({}, 1, {1, 1, 1, 1});
    canvas.DrawText("Hi", {0, 0}, 0.5f, {1, 1, 1, 1}, TextAlign::UpperLeft);
    canvas.FillCircle({}, 1, {1, 1, 1, 1});
    canvas.EndFrame();
    ASSERT_EQ(backend.texts.size(), 1u);
    const TextDraw& text = backend.texts[0];
    EXPECT_NEAR(text.pixelSize, 5, 1e-4f);
    EXPECT_NEAR(text.anchor.x, 110, 1e-4f);
    EXPECT_NEAR(text.anchor.y, 40, 1e-4f);
    EXPECT_NEAR(text.angleDegrees, -90, 1e-3f);  // a quarter turn anticlockwise on the screen
    EXPECT_EQ(text.align, TextAlign::UpperLeft);
    // The circle before the text went out first; the one after it came later.
    EXPECT_EQ(backend.textOrder, std::vector<int>{1});
    EXPECT_EQ(backend.batches, 2);
}

TEST_F(CanvasTest, RawTrianglesIgnoreBrokenIndices) {
    Start();
    const std::vector<Vec2> corners{{0, 0}, {1, 0}, {0, 1}};
    const std::vector<Color> one{{0, 1, 0, 1}};
    canvas.FillTriangles(corners, one, std::vector<int>{0, 1, 2, 0, 7, 1});
    canvas.EndFrame();
    EXPECT_EQ(backend.indices.size(), 3u);
    EXPECT_NEAR(backend.SolidArea(), 50, 1e-3f);
}

}  // namespace
