#pragma once
// Where a frame's triangles and texts go: a device (SdlBackend) or nowhere (NullBackend).
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/render/TextStyle.h"
#include "platform/render/Vertex.h"

namespace platform {

// One text to draw, already placed on the screen.
struct TextDraw {
    std::string_view utf8;
    Font font = Font::Latin;
    float pixelSize = 16;  // the font's size on the screen
    Color color;
    Vec2 anchor;  // screen pixel (origin top left) where the aligned point sits
    TextAlign align = TextAlign::MiddleCenter;
    float angleDegrees = 0;  // clockwise on the screen
    float aspect = 1;        // horizontal stretch of the object's transform
};

// A kept picture copied onto the screen: its four corners (top left, top right, bottom right,
// bottom left of the picture) in screen pixels, and the alpha it is drawn with.
struct PictureDraw {
    std::uint64_t key = 0;
    Vec2 corners[4];
    float alpha = 1;
    // Covers what is under it: copied without blending.
    bool opaque = false;
};

// Screen pixels: a rectangle with its top left corner at x, y.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // The drawable area in pixels.
    virtual Vec2 ScreenSize() const = 0;
    // False when nothing reaches a screen: the canvas then skips building triangles.
    virtual bool DrawsPixels() const = 0;

    virtual void BeginFrame(Color clear) = 0;
    // Untextured triangles; indices three by three into vertices.
    virtual void DrawGeometry(std::span<const Vertex> vertices, std::span<const int> indices) = 0;
    // Triangles of opaque colour that hide what is under them: the device need not blend them.
    virtual void DrawOpaqueGeometry(std::span<const Vertex> vertices, std::span<const int> indices) {
        DrawGeometry(vertices, indices);
    }
    virtual void DrawText(const TextDraw& text) = 0;
    virtual void EndFrame() = 0;

    // Kept pictures: a drawing made once into a texture and then only copied, which costs two
    // triangles instead of hundreds. A backend without them has the canvas draw every time.
    virtual bool KeepsPictures() const { return false; }
    virtual bool HasPicture(std::uint64_t /*key*/) { return false; }
    // Where a new picture of that many pixels is drawn (cleared to transparent, origin top
    // left); null when it cannot be made. EndPicture keeps what was drawn under the key.
    virtual RenderBackend* BeginPicture(int /*width*/, int /*height*/) { return nullptr; }
    virtual void EndPicture(std::uint64_t /*key*/) {}
    virtual void DrawPicture(const PictureDraw& /*picture*/) {}

    // A kept frame: what the backend draws into still holds the last frame when the next one
    // begins, so a frame need only be painted again where something changed (a FrameKeeper
    // works out where).
    virtual bool KeepsFrame() const { return false; }
    // Starts a frame painted over the last one: nothing is cleared.
    virtual void BeginKeptFrame(Color clear) { BeginFrame(clear); }
    // Called before a kept frame is painted: false when its pixels are not those of the last
    // frame painted (a first frame), so it must be painted whole.
    virtual bool DrawIntoKeptFrame() { return false; }
    // The parts of the frame being drawn that differ from the frame shown before it.
    virtual void ShowChanged(std::span<const PixelRect> /*rects*/) {}
    // Limits drawing to `rect`; null lifts the limit.
    virtual void ClipTo(const PixelRect* /*rect*/) {}
    // Paints the part of the screen drawing is limited to (all of it without a limit) in
    // `colour`, unblended.
    virtual void FillClip(Color /*colour*/) {}
    // The box of screen pixels a text covers when drawn; false when the backend cannot tell.
    virtual bool TextBounds(const TextDraw& /*text*/, Vec2& /*min*/, Vec2& /*max*/) { return false; }
};

}  // namespace platform
