#pragma once
// Paints a frame again only where it changed. A frame's drawing is recorded drawable by
// drawable (an item each) instead of going straight to the device; at the frame's end it is
// compared with the last frame's. Where no item changed, moved, came, went or swapped places
// with another, the device's kept frame already shows the right pixels; only the rectangles
// round the changes are painted again, each from the clear colour up with every item that
// crosses it, so they come out exactly as a whole frame drawn afresh would.
//
// An item whose look drifts slowly can hand in its last frame's drawing again (ReuseItem):
// until it is drawn afresh it changes nothing, and costs nothing.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/RenderBackend.h"

namespace platform {

class FrameKeeper : public RenderBackend {
public:
    // `device` must keep a frame (KeepsFrame).
    explicit FrameKeeper(RenderBackend& device) : device_(device) {}

    RenderBackend& device() const { return device_; }

    Vec2 ScreenSize() const override { return device_.ScreenSize(); }
    bool DrawsPixels() const override { return device_.DrawsPixels(); }
    bool KeepsPictures() const override { return device_.KeepsPictures(); }
    bool HasPicture(std::uint64_t key) override { return device_.HasPicture(key); }
    RenderBackend* BeginPicture(int width, int height) override { return device_.BeginPicture(width, height); }
    void EndPicture(std::uint64_t key) override { device_.EndPicture(key); }

    void BeginFrame(Color clear) override;
    // What is drawn from here on belongs to the item `id` (the same from frame to frame).
    void BeginItem(std::uint64_t id);
    // The item's drawing of the last frame, again; false when the last frame had none for it or
    // a picture it copies is gone.
    bool ReuseItem(std::uint64_t id);
    void DrawGeometry(std::span<const Vertex> vertices, std::span<const int> indices) override;
    void DrawOpaqueGeometry(std::span<const Vertex> vertices, std::span<const int> indices) override;
    void DrawText(const TextDraw& text) override;
    void DrawPicture(const PictureDraw& picture) override;
    // Paints the changes into the device's kept frame and shows it.
    void EndFrame() override;

    // Of the last frame: the rectangles painted again, and their share of the screen (1: all).
    const std::vector<PixelRect>& repainted() const { return repainted_; }
    double repaintedShare() const { return repaintedShare_; }

    // Rectangles a frame is painted again in, at most; more are joined.
    static constexpr int kMostRects = 8;
    // Changes are gathered on squares of this many pixels.
    static constexpr int kTile = 16;
    // Past this share of the screen a frame is painted whole, without limits.
    static constexpr double kWholeShare = 0.6;

private:
    struct Box {
        Vec2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
        void Add(Vec2 p);
        void Add(const Box& b);
        bool Crosses(const PixelRect& r) const;
    };
    enum class Kind : std::uint8_t { Geometry, OpaqueGeometry, Picture, Text };
    struct Command {
        Kind kind = Kind::Geometry;
        // Geometry: its vertices and indices (counted from its first vertex); a picture or a
        // text: its place in the list of those.
        std::uint32_t first = 0, count = 0, firstIndex = 0, indexCount = 0;
        Box bounds;
        std::uint64_t hash = 0;  // of everything it draws
    };
    struct Item {
        std::uint64_t id = 0;
        std::uint64_t hash = 0;  // of everything it drew
        std::uint32_t firstCommand = 0, commands = 0;
        Box bounds;
    };
    struct StoredText {
        std::string utf8;
        TextDraw draw;  // its utf8 points into the string when it is sent
    };
    struct Recording {
        std::vector<Item> items;
        std::vector<Command> commands;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        std::vector<PictureDraw> pictures;
        std::vector<StoredText> texts;
        Color clear;
        Vec2 screen;
        void Clear();
    };

    Item& CurrentItem();
    // `hash` holds what the command draws besides `bytes`.
    void AddCommand(Command command, std::uint64_t hash, const void* bytes, std::size_t size);
    void AddGeometry(Kind kind, std::span<const Vertex> vertices, std::span<const int> indices);
    void CopyCommand(const Recording& from, const Command& command);
    PixelRect WholeScreen() const;
    // The rectangles to paint again: round every item that differs from the last frame.
    std::vector<PixelRect> Changes();
    void MarkTiles(const Recording& recording, const Item& item);
    void MarkBox(const Box& box);
    // Where an item changed in its place: the commands that differ from its last frame's.
    void MarkChangedCommands(const Item& was, const Item& now);
    // The last frame's item of that id, when it is still unmatched and after everything kept.
    std::optional<std::size_t> SameItemInPlace(std::uint64_t id, std::ptrdiff_t latestKept) const;
    std::vector<PixelRect> RectsOfTiles() const;
    void Paint(const PixelRect* rect);
    void Send(const Command& command, const PixelRect* rect);

    RenderBackend& device_;
    Recording now_, last_;
    bool hasLast_ = false;
    int tilesAcross_ = 0, tilesDown_ = 0;
    std::vector<std::uint8_t> tiles_;
    std::vector<std::pair<std::uint64_t, std::size_t>> lastByHash_, lastById_;
    // What became of each of the last frame's items: untouched, kept (drawn again the same, or
    // changed in its place), or taken by a later item that drew the same out of order.
    enum State : std::uint8_t { Untouched, Kept, Taken };
    std::vector<std::uint8_t> lastState_;
    std::vector<int> crossing_;
    std::vector<PixelRect> repainted_;
    double repaintedShare_ = 1;
};

// Joins rectangles until there are at most `most`, each time the two whose joint box adds the
// least area.
void JoinRects(std::vector<PixelRect>& rects, std::size_t most);

}  // namespace platform
