/*
 * Records a frame's drawing, compares it with the previous recording and repaints only the
 * rectangles that differ. Drawing calls append commands to the newest item of now_, each with a
 * box and a hash. EndFrame has Changes match the items of now_ and last_, mark the differing boxes
 * on a grid of tiles and turn those into a few rectangles, which Paint and Send replay on the
 * device. BeginFrame swaps the recordings, so a frame runs BeginFrame, its items, then EndFrame.
 * hasLast_ tells whether last_ stands for the pixels the device still holds; without it the whole
 * screen is painted.
 */
#include "platform/render/FrameKeeper.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// Mixes `size` bytes into `hash`, eight at a time.
std::uint64_t Mix(std::uint64_t hash, const void* bytes, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    const auto step = [&hash](std::uint64_t word) {
        hash ^= word + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
        hash *= 0xff51afd7ed558ccdull;
    };
    for (; size >= 8; p += 8, size -= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        step(word);
    }
    if (size > 0) {
        // The length of the tail goes into the word as well: two bytes, and the same two followed
        // by a zero byte, would otherwise fill the word alike and hash the same. Empty input skips
        // both steps and returns the hash unchanged.
        std::uint64_t word = 0;
        std::memcpy(&word, p, size);
        step(word ^ (static_cast<std::uint64_t>(size) << 56));
    }
    return hash;
}

std::int64_t Area(const PixelRect& r) { return std::int64_t{r.width} * r.height; }

PixelRect Joint(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void JoinRects(std::vector<PixelRect>& rects, std::size_t most) {
    // Many small rectangles are first joined with their neighbours in reading order, which
    // costs little, so the careful joining below looks at few.
    constexpr std::size_t kCarefulFrom = 48;
    // Each pass joins pairs and so about halves the list, an odd last one staying alone: 100
    // rectangles become 50, then 25, and the careful loop goes on from there.
    while (rects.size() > std::max(most, kCarefulFrom)) {
        for (std::size_t i = 0; i + 1 < rects.size(); ++i) {
            rects[i] = Joint(rects[i], rects[i + 1]);
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        }
    }
    // A limit of 0 counts as 1, since the search below needs two rectangles to choose from.
    while (rects.size() > std::max<std::size_t>(most, 1)) {
        std::size_t bestA = 0, bestB = 1;
        std::int64_t bestGrowth = INT64_MAX;
        for (std::size_t a = 0; a < rects.size(); ++a) {
            for (std::size_t b = a + 1; b < rects.size(); ++b) {
                // What the joint box covers beyond the two areas. Two 16 by 16 squares side by
                // side give 512 - 256 - 256 = 0; with a gap of 16 between them, 768 - 512 = 256.
                // Overlapping ones can come out negative and are then joined first.
                const std::int64_t growth = Area(Joint(rects[a], rects[b])) - Area(rects[a]) - Area(rects[b]);
                if (growth < bestGrowth) bestGrowth = growth, bestA = a, bestB = b;
            }
        }
        rects[bestA] = Joint(rects[bestA], rects[bestB]);
        // bestB is the larger index, so erasing it leaves the joined rectangle at bestA where it
        // is.
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestB));
    }
}

void FrameKeeper::Box::Add(Vec2 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
}

// Takes a box that already holds a point. An empty one, with its min above its max, would stretch
// this box over the whole plane.
void FrameKeeper::Box::Add(const Box& b) {
    Add(b.min);
    Add(b.max);
}

bool FrameKeeper::Box::Crosses(const PixelRect& r) const {
    // A pixel is painted when its centre is inside; a pixel more on each side covers rounding.
    return max.x + 1 >= static_cast<float>(r.x) && min.x - 1 <= static_cast<float>(r.x + r.width) &&
           max.y + 1 >= static_cast<float>(r.y) && min.y - 1 <= static_cast<float>(r.y + r.height);
}

void FrameKeeper::Recording::Clear() {
    items.clear();
    commands.clear();
    vertices.clear();
    indices.clear();
    pictures.clear();
    texts.clear();
}

void FrameKeeper::BeginFrame(Color clear) {
    // Swapped before clearing, so that the frame just finished becomes last_ and the older
    // recording gives its storage to the new one.
    std::swap(now_, last_);
    now_.Clear();
    now_.clear = clear;
    now_.screen = device_.ScreenSize();
    device_.BeginKeptFrame(clear);
}

void FrameKeeper::BeginItem(std::uint64_t id) {
    Item item;
    item.id = id;
    // Commands are appended only to the newest item, so an item's commands lie side by side, and
    // this start with a count is enough to find them.
    item.firstCommand = static_cast<std::uint32_t>(now_.commands.size());
    now_.items.push_back(item);
}

FrameKeeper::Item& FrameKeeper::CurrentItem() {
    if (now_.items.empty()) BeginItem(0);  // drawn before any item began
    return now_.items.back();
}

// The kind is mixed in so that plain and opaque geometry with the same vertices differ. The item's
// hash takes in its commands' hashes in order, but not its id: an item that draws the same under
// another id still matches in Changes.
void FrameKeeper::AddCommand(Command command, std::uint64_t hash, const void* bytes, std::size_t size) {
    Item& item = CurrentItem();
    command.hash = Mix(Mix(hash, &command.kind, 1), bytes, size);
    item.hash = Mix(item.hash, &command.hash, sizeof command.hash);
    item.bounds.Add(command.bounds);
    ++item.commands;
    now_.commands.push_back(command);
}

void FrameKeeper::AddGeometry(Kind kind, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (vertices.empty() || indices.empty()) return;
    Command command;
    command.kind = kind;
    // The starts are taken before the data is appended. They stay out of the hash, and the indices
    // count from the command's own first vertex, so the same shape hashes the same wherever it
    // lands in the shared arrays.
    command.first = static_cast<std::uint32_t>(now_.vertices.size());
    command.count = static_cast<std::uint32_t>(vertices.size());
    command.firstIndex = static_cast<std::uint32_t>(now_.indices.size());
    command.indexCount = static_cast<std::uint32_t>(indices.size());
    for (const Vertex& v : vertices) command.bounds.Add(v.position);
    now_.vertices.insert(now_.vertices.end(), vertices.begin(), vertices.end());
    now_.indices.insert(now_.indices.end(), indices.begin(), indices.end());
    AddCommand(command, Mix(0, indices.data(), indices.size_bytes()), vertices.data(), vertices.size_bytes());
}

void FrameKeeper::DrawGeometry(std::span<const Vertex> vertices, std::span<const int> indices) {
    AddGeometry(Kind::Geometry, vertices, indices);
}

void FrameKeeper::DrawOpaqueGeometry(std::span<const Vertex> vertices, std::span<const int> indices) {
    AddGeometry(Kind::OpaqueGeometry, vertices, indices);
}

void FrameKeeper::DrawPicture(const PictureDraw& picture) {
    Command command;
    command.kind = Kind::Picture;
    command.first = static_cast<std::uint32_t>(now_.pictures.size());
    for (const Vec2& corner : picture.corners) command.bounds.Add(corner);
    now_.pictures.push_back(picture);
    // The picture is compared by its key, not its pixels: other pixels under the same key would
    // not count as a change.
    const float fields[] = {picture.alpha, picture.opaque ? 1.0f : 0.0f};
    AddCommand(command, Mix(Mix(0, &picture.key, sizeof picture.key), fields, sizeof fields), picture.corners,
               sizeof picture.corners);
}

void FrameKeeper::DrawText(const TextDraw& text) {
    Command command;
    command.kind = Kind::Text;
    command.first = static_cast<std::uint32_t>(now_.texts.size());
    // When the device cannot tell the box of the text, it is taken to reach over the whole screen,
    // so that a change to it is never missed.
    if (!device_.TextBounds(text, command.bounds.min, command.bounds.max)) {
        command.bounds.Add(Vec2{0, 0});
        command.bounds.Add(now_.screen);
    }
    // The string is copied because the caller's characters need not live until EndFrame. The
    // stored draw still views the caller's, so CopyCommand and Send point it at the copy before
    // using it.
    now_.texts.push_back({std::string(text.utf8), text});
    const float fields[] = {text.pixelSize,
                            text.color.r,
                            text.color.g,
                            text.color.b,
                            text.color.a,
                            text.anchor.x,
                            text.anchor.y,
                            text.angleDegrees,
                            text.aspect,
                            static_cast<float>(text.font),
                            static_cast<float>(text.align)};
    AddCommand(command, Mix(0, fields, sizeof fields), text.utf8.data(), text.utf8.size());
}

// Goes through the same drawing methods as fresh drawing, so boxes and hashes are worked out the
// same way and the copy can match its source in Changes. The source must be a recording other than
// now_, whose arrays grow while the spans are being read.
void FrameKeeper::CopyCommand(const Recording& from, const Command& command) {
    switch (command.kind) {
        case Kind::Geometry:
        case Kind::OpaqueGeometry:
            AddGeometry(command.kind, std::span(from.vertices).subspan(command.first, command.count),
                        std::span(from.indices).subspan(command.firstIndex, command.indexCount));
            break;
        case Kind::Picture: DrawPicture(from.pictures[command.first]); break;
        case Kind::Text: {
            TextDraw text = from.texts[command.first].draw;
            text.utf8 = from.texts[command.first].utf8;
            DrawText(text);
            break;
        }
    }
}

bool FrameKeeper::ReuseItem(std::uint64_t id) {
    if (!hasLast_) return false;
    const auto it =
        std::find_if(last_.items.begin(), last_.items.end(), [id](const Item& item) { return item.id == id; });
    if (it == last_.items.end()) return false;
    const auto commands = std::span(last_.commands).subspan(it->firstCommand, it->commands);
    // Checked before now_ is touched, so on false the recording is as it was and the caller can
    // draw the item afresh.
    for (const Command& command : commands) {
        if (command.kind == Kind::Picture && !device_.HasPicture(last_.pictures[command.first].key)) return false;
    }
    // Overwrites the newest item, id and counts included, so BeginItem belongs before this call;
    // otherwise the previous item's commands would no longer be painted.
    Item& item = CurrentItem();
    item = Item{};
    item.id = id;
    item.firstCommand = static_cast<std::uint32_t>(now_.commands.size());
    for (const Command& command : commands) CopyCommand(last_, command);
    return true;
}

void FrameKeeper::MarkBox(const Box& b) {
    // Tile columns and rows a span of pixels touches, a pixel more on each side for rounding.
    const auto tileOf = [](float pixel, int tiles) {
        const float tile = std::floor(pixel / kTile);
        // Written so that a position that is not a number (which paints nothing) marks none.
        return tile >= static_cast<float>(tiles) ? tiles : tile >= -1.0f ? static_cast<int>(tile) : -1;
    };
    // With tiles of 16, a box from x 20 to 40 is widened to 19 and 41 and marks columns 1 and 2;
    // one starting at 16 is widened to 15 and marks column 0 too. A box wholly off the screen
    // gives x0 > x1 or y0 > y1 and marks nothing.
    const int x0 = std::max(0, tileOf(b.min.x - 1, tilesAcross_));
    const int x1 = std::min(tilesAcross_ - 1, tileOf(b.max.x + 1, tilesAcross_));
    const int y0 = std::max(0, tileOf(b.min.y - 1, tilesDown_));
    const int y1 = std::min(tilesDown_ - 1, tileOf(b.max.y + 1, tilesDown_));
    for (int y = y0; x0 <= x1 && y <= y1; ++y) {
        std::fill_n(tiles_.begin() + y * tilesAcross_ + x0, x1 - x0 + 1, std::uint8_t{1});
    }
}

// Goes by the boxes of the commands, not of the item, so the space between two distant drawings of
// one item stays unmarked.
void FrameKeeper::MarkTiles(const Recording& recording, const Item& item) {
    for (const Command& command : std::span(recording.commands).subspan(item.firstCommand, item.commands))
        MarkBox(command.bounds);
}

void FrameKeeper::MarkChangedCommands(const Item& was, const Item& now) {
    // Command by command: where the two draw the same, the pixels under it are as they were,
    // unless a command that changed reaches them, and its boxes old and new are painted.
    const auto before = std::span(last_.commands).subspan(was.firstCommand, was.commands);
    const auto after = std::span(now_.commands).subspan(now.firstCommand, now.commands);
    for (std::size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
        // Commands are paired by position. One inserted in the middle shifts those after it, so
        // they usually count as changed too: that paints more than needed, but never less.
        if (i < before.size() && i < after.size() && before[i].hash == after[i].hash) continue;
        if (i < before.size()) MarkBox(before[i].bounds);
        if (i < after.size()) MarkBox(after[i].bounds);
    }
}

std::optional<std::size_t> FrameKeeper::SameItemInPlace(std::uint64_t id, std::ptrdiff_t latestKept) const {
    // Index 0 in the key makes the search land on the earliest item with this id; later ones with
    // the same id are not considered.
    const auto it = std::lower_bound(lastById_.begin(), lastById_.end(), std::pair{id, std::size_t{0}});
    if (it == lastById_.end() || it->first != id) return std::nullopt;
    const std::size_t was = it->second;
    // An item at or before latestKept has been passed by a kept one, so its place in the painting
    // order changed and comparing its commands alone would not be enough.
    if (lastState_[was] != Untouched || static_cast<std::ptrdiff_t>(was) <= latestKept) return std::nullopt;
    return was;
}

std::vector<PixelRect> FrameKeeper::RectsOfTiles() const {
    // Runs of marked tiles along each row, a run stacked onto the one just above it when they
    // span the same columns.
    std::vector<PixelRect> rects;
    // Holds positions in rects rather than pointers, as rects may move its storage while it grows.
    // Marked columns 1 and 2 in rows 0 and 1 give one rectangle at 16, 0 of 32 by 32; a run of
    // another width in row 2 starts a new one.
    std::vector<int> open;  // rects still growing downwards
    for (int y = 0; y < tilesDown_; ++y) {
        std::vector<int> stillOpen;
        for (int x = 0; x < tilesAcross_;) {
            if (tiles_[static_cast<std::size_t>(y * tilesAcross_ + x)] == 0) {
                ++x;
                continue;
            }
            int end = x;
            while (end < tilesAcross_ && tiles_[static_cast<std::size_t>(y * tilesAcross_ + end)] != 0) ++end;
            const PixelRect run{x * kTile, y * kTile, (end - x) * kTile, kTile};
            const auto above = std::find_if(open.begin(), open.end(), [&](int i) {
                const PixelRect& r = rects[static_cast<std::size_t>(i)];
                return r.x == run.x && r.width == run.width;
            });
            if (above != open.end()) {
                rects[static_cast<std::size_t>(*above)].height += kTile;
                stillOpen.push_back(*above);
            } else {
                stillOpen.push_back(static_cast<int>(rects.size()));
                rects.push_back(run);
            }
            x = end;
        }
        // Rectangles that found no matching run in this row drop out here, so a run further down
        // cannot be stacked onto them across a gap.
        open = std::move(stillOpen);
    }
    return rects;
}

PixelRect FrameKeeper::WholeScreen() const {
    return {0, 0, static_cast<int>(std::ceil(now_.screen.x)), static_cast<int>(std::ceil(now_.screen.y))};
}

std::vector<PixelRect> FrameKeeper::Changes() {
    const std::vector<PixelRect> whole{WholeScreen()};
    const int width = whole.front().width, height = whole.front().height;
    if (!hasLast_ || now_.screen != last_.screen || now_.clear != last_.clear) return whole;
    // Rounded up so that the last tile covers the remainder: a width of 100 takes 7 tiles, 112
    // pixels, and the rectangles are cut back to 100 further down.
    tilesAcross_ = (width + kTile - 1) / kTile;
    tilesDown_ = (height + kTile - 1) / kTile;
    tiles_.assign(static_cast<std::size_t>(tilesAcross_) * static_cast<std::size_t>(tilesDown_), 0);
    // An item that drew the same as one of the last frame, with everything kept between them in
    // the same order, changes no pixel; the rest are painted where they are and where they were.
    lastByHash_.clear();
    lastById_.clear();
    for (std::size_t i = 0; i < last_.items.size(); ++i) {
        lastByHash_.emplace_back(last_.items[i].hash, i);
        lastById_.emplace_back(last_.items[i].id, i);
    }
    std::sort(lastByHash_.begin(), lastByHash_.end());
    std::sort(lastById_.begin(), lastById_.end());
    lastState_.assign(last_.items.size(), Untouched);
    std::ptrdiff_t latestKept = -1;
    for (const Item& item : now_.items) {
        auto it = std::lower_bound(lastByHash_.begin(), lastByHash_.end(), std::pair{item.hash, std::size_t{0}});
        while (it != lastByHash_.end() && it->first == item.hash && lastState_[it->second] != Untouched) ++it;
        if (it != lastByHash_.end() && it->first == item.hash) {
            const auto was = static_cast<std::ptrdiff_t>(it->second);
            // Kept items must run in rising order of their old places. If A, B becomes B, A, then
            // B matches place 1 and is kept, while A matches place 0, behind it, and is taken: A
            // is marked where it is and where it was, and both are painted there in the new order.
            lastState_[it->second] = was > latestKept ? Kept : Taken;
            if (was > latestKept) {
                latestKept = was;
                continue;
            }
        }
        // Changed in its place (nothing kept has passed it): only what changed in it is painted.
        if (const std::optional<std::size_t> was = SameItemInPlace(item.id, latestKept)) {
            lastState_[*was] = Kept;
            latestKept = static_cast<std::ptrdiff_t>(*was);
            MarkChangedCommands(last_.items[*was], item);
            continue;
        }
        MarkTiles(now_, item);
    }
    // What is left unkept has gone, moved or changed order, so the pixels it covered have to be
    // painted again as well.
    for (std::size_t i = 0; i < last_.items.size(); ++i) {
        if (lastState_[i] != Kept) MarkTiles(last_, last_.items[i]);
    }
    const auto marked = static_cast<double>(std::count(tiles_.begin(), tiles_.end(), std::uint8_t{1}));
    if (marked > kWholeShare * static_cast<double>(tiles_.size())) return whole;
    std::vector<PixelRect> rects = RectsOfTiles();
    JoinRects(rects, kMostRects);
    std::int64_t area = 0;
    for (PixelRect& r : rects) {
        r.width = std::min(r.x + r.width, width) - r.x;
        r.height = std::min(r.y + r.height, height) - r.y;
        area += Area(r);
    }
    // Asked again because joined rectangles cover unmarked tiles too, and where they overlap the
    // shared part is painted, and counted, more than once.
    if (static_cast<double>(area) > kWholeShare * width * height) return whole;
    return rects;
}

void FrameKeeper::Send(const Command& command, const PixelRect* rect) {
    switch (command.kind) {
        case Kind::Geometry:
        case Kind::OpaqueGeometry: {
            const auto vertices = std::span(now_.vertices).subspan(command.first, command.count);
            std::span<const int> indices = std::span(now_.indices).subspan(command.firstIndex, command.indexCount);
            if (rect != nullptr) {
                // Only the triangles that reach into the rectangle: the device would otherwise
                // set up every one of them to find it has nothing to paint. The vertices stay
                // whole, so the device treats the triangles as it would in a whole frame.
                crossing_.clear();
                for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
                    Box box;
                    for (std::size_t k = 0; k < 3; ++k)
                        box.Add(vertices[static_cast<std::size_t>(indices[i + k])].position);
                    if (box.Crosses(*rect))
                        crossing_.insert(crossing_.end(), indices.begin() + static_cast<std::ptrdiff_t>(i),
                                         indices.begin() + static_cast<std::ptrdiff_t>(i) + 3);
                }
                if (crossing_.empty()) return;
                indices = crossing_;
            }
            if (command.kind == Kind::Geometry) {
                device_.DrawGeometry(vertices, indices);
            } else {
                device_.DrawOpaqueGeometry(vertices, indices);
            }
            break;
        }
        case Kind::Picture: device_.DrawPicture(now_.pictures[command.first]); break;
        case Kind::Text: {
            TextDraw text = now_.texts[command.first].draw;
            text.utf8 = now_.texts[command.first].utf8;
            device_.DrawText(text);
            break;
        }
    }
}

void FrameKeeper::Paint(const PixelRect* rect) {
    device_.ClipTo(rect);
    // The clip has to be set first, as the fill covers what it leaves open. The items then follow
    // in recorded order, so that later ones still lie over earlier ones.
    device_.FillClip(now_.clear);
    for (const Item& item : now_.items) {
        if (rect != nullptr && !item.bounds.Crosses(*rect)) continue;
        for (const Command& command : std::span(now_.commands).subspan(item.firstCommand, item.commands)) {
            if (rect == nullptr || command.bounds.Crosses(*rect)) Send(command, rect);
        }
    }
}

void FrameKeeper::EndFrame() {
    const bool kept = device_.DrawIntoKeptFrame();
    // Without a kept frame to build on, the comparison would leave old pixels standing, so Changes
    // is made to answer with the whole screen.
    if (!kept) hasLast_ = false;
    repainted_ = Changes();
    const PixelRect screen = WholeScreen();
    const bool whole = repainted_.size() == 1 && repainted_.front() == screen;
    std::int64_t area = 0;
    if (whole) {
        Paint(nullptr);
        area = Area(repainted_.front());
    } else {
        // When nothing changed there are no rectangles, and nothing is painted.
        for (const PixelRect& rect : repainted_) {
            Paint(&rect);
            area += Area(rect);
        }
        device_.ClipTo(nullptr);
    }
    device_.ShowChanged(repainted_);
    // The divisor is at least 1, so a screen without area gives a share of 0 rather than a
    // division by zero.
    repaintedShare_ = static_cast<double>(area) / static_cast<double>(std::max<std::int64_t>(1, Area(screen)));
    hasLast_ = true;
    device_.EndFrame();
}

}  // namespace platform
