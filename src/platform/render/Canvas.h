#pragma once
// What drawables draw on: shapes, lines and texts in world units, through the camera's view,
// an object's transform and whatever transforms and alpha multipliers are pushed on top.
//
// Filled shapes get soft (anti-aliased) edges; FillTriangles draws exactly what it is given.
// With a backend that shows nothing (headless runs) every call only counts.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/render/Matrix2D.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/PictureKey.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/TextStyle.h"

namespace platform {

// What one frame drew.
struct RenderStats {
    int drawables = 0;  // drawables whose Draw ran
    int shapes = 0;     // shape, line and triangle calls
    int texts = 0;      // text calls
    int batches = 0;    // triangle lists handed to the device
    int triangles = 0;
    // Screen pixels the triangles cover (texts aside), counted once per triangle: with the
    // screen's area it tells how many times over each pixel is painted. Counted only when the
    // canvas is asked to (SetCountingFill), since it costs a little for every triangle.
    double pixelsFilled = 0;
    int drawCalls() const { return shapes + texts; }
};

class Canvas {
public:
    explicit Canvas(RenderBackend& backend) : backend_(&backend) {}

    void SetBackend(RenderBackend& backend) { backend_ = &backend; }
    RenderBackend& backend() const { return *backend_; }
    bool drawsPixels() const { return backend_->DrawsPixels(); }

    // A frame: clears the screen, starts the stats.
    void BeginFrame(Color clear);
    void EndFrame();
    // Before each drawable: the view (world units to pixels), the object's own transform and
    // the alpha it inherits. Transforms or alphas a drawable left pushed do not leak on.
    void BeginDrawable(const Matrix2D& worldToScreen, const Matrix2D& objectToWorld, float alpha);

    // Transforms multiply onto the current one; PushWorldSpace draws in world units again
    // (particles live in the world, not on their emitter).
    void PushTransform(const Matrix2D& transform);
    void PushWorldSpace();
    void PopTransform();
    const Matrix2D& toScreen() const { return transforms_.back(); }
    // Screen pixels per unit of the current transform.
    float PixelScale() const { return toScreen().MeanScale(); }

    void PushAlpha(float alpha);
    void PopAlpha();
    float alpha() const { return alphas_.back(); }

    void FillCircle(Vec2 center, float radius, Color color);
    // Centre colour fading to the edge colour: glows, soft shadows, bubbles.
    void FillCircleGradient(Vec2 center, float radius, Color centerColor, Color edgeColor);
    void FillEllipse(Vec2 center, Vec2 radii, Color color, float rotationDegrees = 0);
    void FillRoundedRect(Vec2 center, Vec2 size, float cornerRadius, Color color);
    // Any simple polygon, convex or not, in either winding.
    void FillPolygon(std::span<const Vec2> points, Color color);

    void StrokeCircle(Vec2 center, float radius, float width, Color color);
    void StrokeEllipse(Vec2 center, Vec2 radii, float width, Color color, float rotationDegrees = 0);
    void StrokeRoundedRect(Vec2 center, Vec2 size, float cornerRadius, float width, Color color);
    // A polygon's outline with sharp corners.
    void StrokePolygon(std::span<const Vec2> points, float width, Color color);
    // `width` in the current transform's units; one colour, or one per point for a gradient.
    void StrokePolyline(std::span<const Vec2> points, float width, Color color, bool closed = false);
    void StrokePolyline(std::span<const Vec2> points, float width, std::span<const Color> colors, bool closed = false);

    // Raw triangles: a colour per position (or one for all), index triples (none: every three
    // positions in turn).
    void FillTriangles(std::span<const Vec2> positions, std::span<const Color> colors,
                       std::span<const int> indices = {});

    // `size` is the font's size in world units (about the height of a capital plus descent).
    void DrawText(std::string_view utf8, Vec2 position, float size, Color color,
                  TextAlign align = TextAlign::MiddleCenter, Font font = Font::Latin);
    // The text's box in world units at that size (zero when the face has no font).
    static Vec2 MeasureText(std::string_view utf8, float size, Font font = Font::Latin);

    // A drawing that looks the same frame after frame, made once and then copied: `key` names
    // everything that shapes it (the canvas adds its size on the screen), `min` and `max`
    // bound it in the current units, and `paint` draws it there on the canvas it is given.
    // Where the backend keeps no pictures, or the picture would be huge, `paint` draws directly.
    void DrawKept(std::uint64_t key, Vec2 min, Vec2 max, FunctionRef<void(Canvas&)> paint);
    // A kept picture of the whole screen that hides everything under it (the sky): `paint`
    // draws in the current units and must cover the screen with opaque colour. It is made at
    // the screen's own size and made again only when `key`, the screen's size or the current
    // transform changes; each frame it is one copy without blending.
    void DrawBackdrop(std::uint64_t key, FunctionRef<void(Canvas&)> paint);
    int picturesMade() const { return picturesMade_; }
    // What `paint` draws in opaque colour without soft edges (gradients of raw triangles over
    // the whole screen): it hides what is under it, so it goes to the device unblended, which
    // a software rasteriser fills far more cheaply than a copy of a picture. Faded, it blends.
    void FillOpaque(FunctionRef<void(Canvas&)> paint);

    const RenderStats& stats() const { return stats_; }
    void SetCountingFill(bool counting) { countingFill_ = counting; }
    // Hands the triangles gathered so far to the backend.
    void Flush();

private:
    Color Faded(Color c) const { return {c.r, c.g, c.b, c.a * alpha()}; }
    // Counts the call; false when there is nothing to build (headless or fully transparent).
    bool Begin(Color color);
    void TransformToScreen(std::span<const Vec2> points);
    void FillScreenOutline(Color color);
    void StrokeScreenOutline(float localWidth, Color color);
    void FlushIfLarge();
    // Draws `paint` into a new kept picture of that many pixels through `toPicture`; false
    // when the backend could not make it.
    bool MakePicture(std::uint64_t key, int width, int height, const Matrix2D& toPicture,
                     FunctionRef<void(Canvas&)> paint);
    void CountFill(std::span<const Vertex> corners, std::span<const int> indices);
    // Hands a copy of a kept picture to the backend and counts it as one quad.
    void SendPicture(const PictureDraw& picture);

    RenderBackend* backend_;
    std::vector<Matrix2D> transforms_{Matrix2D{}};
    std::vector<float> alphas_{1.0f};
    Matrix2D view_;
    MeshBuilder mesh_;
    std::vector<Vec2> outline_;
    std::vector<int> triangles_;
    std::vector<Color> colors_;
    std::vector<Vertex> rawVertices_;
    RenderStats stats_;
    std::unique_ptr<Canvas> pictureCanvas_;  // draws new kept pictures
    int picturesMade_ = 0;
    bool countingFill_ = false;
    bool opaque_ = false;  // inside FillOpaque
};

}  // namespace platform
