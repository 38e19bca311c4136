#include "platform/render/AtlasAllocator.h"

#include <algorithm>

namespace platform {
namespace {

// Shelf heights go up in steps of an eighth (at least 8 pixels): a shelf wastes at most that
// much above each picture, and pictures a few pixels apart in height share one.
constexpr int kMinStep = 8;

}  // namespace

AtlasAllocator::AtlasAllocator(int size) : size_(size), freeRows_{{0, size}} {}

int AtlasAllocator::ShelfHeight(int height) {
    const int step = std::max(kMinStep, height / 8);
    return (height + step - 1) / step * step;
}

std::optional<AtlasRect> AtlasAllocator::Allocate(int width, int height) {
    if (width <= 0 || height <= 0 || width > size_ || height > size_) return std::nullopt;
    Shelf* shelf = FindShelf(width, height);
    if (shelf == nullptr) shelf = NewShelf(std::min(size_, ShelfHeight(height)));
    if (shelf == nullptr) return std::nullopt;
    // The narrowest gap that holds it, so wide gaps stay for wide pictures.
    auto best = shelf->free.end();
    for (auto it = shelf->free.begin(); it != shelf->free.end(); ++it) {
        const int room = it->end - it->begin;
        if (room >= width && (best == shelf->free.end() || room < best->end - best->begin)) best = it;
    }
    const AtlasRect rect{best->begin, shelf->y, width, height};
    best->begin += width;
    if (best->begin == best->end) shelf->free.erase(best);
    usedArea_ += static_cast<long>(width) * height;
    return rect;
}

AtlasAllocator::Shelf* AtlasAllocator::FindShelf(int width, int height) {
    const int wanted = ShelfHeight(height);
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
        // A shelf far taller than the picture would waste its height: a new shelf does better.
        if (shelf.height < height || shelf.height > wanted + wanted / 2) continue;
        const bool fits = std::any_of(shelf.free.begin(), shelf.free.end(),
                                      [width](const Span& s) { return s.end - s.begin >= width; });
        if (fits && (best == nullptr || shelf.height < best->height)) best = &shelf;
    }
    return best;
}

AtlasAllocator::Shelf* AtlasAllocator::NewShelf(int height) {
    for (auto it = freeRows_.begin(); it != freeRows_.end(); ++it) {
        if (it->end - it->begin < height) continue;
        const int y = it->begin;
        it->begin += height;
        if (it->begin == it->end) freeRows_.erase(it);
        shelves_.push_back({y, height, {{0, size_}}});
        return &shelves_.back();
    }
    return nullptr;
}

void AtlasAllocator::Release(std::vector<Span>& spans, Span span) {
    auto next = std::lower_bound(spans.begin(), spans.end(), span.begin,
                                 [](const Span& s, int begin) { return s.begin < begin; });
    // Joined with the gaps it touches, so a freed row is one gap again.
    if (next != spans.end() && next->begin == span.end) {
        span.end = next->end;
        next = spans.erase(next);
    }
    if (next != spans.begin() && std::prev(next)->end == span.begin) {
        std::prev(next)->end = span.end;
        return;
    }
    spans.insert(next, span);
}

void AtlasAllocator::Free(const AtlasRect& rect) {
    auto shelf = std::find_if(shelves_.begin(), shelves_.end(), [&](const Shelf& s) { return s.y == rect.y; });
    if (shelf == shelves_.end()) return;
    usedArea_ -= static_cast<long>(rect.width) * rect.height;
    Release(shelf->free, {rect.x, rect.x + rect.width});
    const bool shelfEmpty =
        shelf->free.size() == 1 && shelf->free.front().begin == 0 && shelf->free.front().end == size_;
    if (!shelfEmpty) return;
    Release(freeRows_, {shelf->y, shelf->y + shelf->height});
    shelves_.erase(shelf);
}

}  // namespace platform
