#pragma once
// Places rectangles on a square page and takes them back. Rectangles sit on shelves (rows of
// one height, rounded up so pictures of nearby heights share them); a freed rectangle becomes a
// gap its shelf fills again, and a shelf left empty gives its rows back to the page, so a page
// that keeps pictures coming and going never runs out of room the pictures on it do not use.
#include <optional>
#include <vector>

namespace platform {

struct AtlasRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const AtlasRect&) const = default;
};

class AtlasAllocator {
public:
    explicit AtlasAllocator(int size);

    // Nothing when no place of that size is free.
    std::optional<AtlasRect> Allocate(int width, int height);
    // Gives back a rectangle Allocate answered (exactly as it answered it).
    void Free(const AtlasRect& rect);

    bool IsEmpty() const { return shelves_.empty(); }
    // Pixels held by rectangles placed and not freed.
    long usedArea() const { return usedArea_; }

private:
    struct Span {
        int begin = 0, end = 0;  // [begin, end)
    };
    struct Shelf {
        int y = 0, height = 0;
        std::vector<Span> free;  // sorted, never touching
    };

    static int ShelfHeight(int height);
    Shelf* FindShelf(int width, int height);
    Shelf* NewShelf(int height);
    static void Release(std::vector<Span>& spans, Span span);

    int size_;
    long usedArea_ = 0;
    std::vector<Shelf> shelves_;
    std::vector<Span> freeRows_;  // the page's rows no shelf holds
};

}  // namespace platform
