// The page allocator of the kept pictures: freed room is used again, and a page whose pictures
// come and go never fills up with room nobody uses.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/render/AtlasAllocator.h"

using platform::AtlasAllocator;
using platform::AtlasRect;

namespace {

// One step of a sequence: allocate a rectangle under a name (expecting it to fit or not), or
// free the one of that name.
struct Step {
    char op;  // 'a' allocate, 'f' free
    std::string name;
    int width = 0, height = 0;
    bool fits = true;
};

struct Sequence {
    const char* name;
    int pageSize;
    std::vector<Step> steps;
    long usedAtEnd;
};

void PrintTo(const Sequence& s, std::ostream* out) { *out << s.name; }

bool Overlap(const AtlasRect& a, const AtlasRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class AtlasSequenceTest : public ::testing::TestWithParam<Sequence> {};

TEST_P(AtlasSequenceTest, PlacesWithoutOverlapAndTakesFreedRoomBack) {
    const Sequence& sequence = GetParam();
    AtlasAllocator atlas(sequence.pageSize);
    std::map<std::string, AtlasRect> placed;
    for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
        const Step& step = sequence.steps[i];
        SCOPED_TRACE("step " + std::to_string(i) + " (" + step.op + " " + step.name + ")");
        if (step.op == 'f') {
            atlas.Free(placed.at(step.name));
            placed.erase(step.name);
            continue;
        }
        const std::optional<AtlasRect> rect = atlas.Allocate(step.width, step.height);
        ASSERT_EQ(rect.has_value(), step.fits);
        if (!rect) continue;
        EXPECT_EQ(rect->width, step.width);
        EXPECT_EQ(rect->height, step.height);
        EXPECT_GE(rect->x, 0);
        EXPECT_GE(rect->y, 0);
        EXPECT_LE(rect->x + rect->width, sequence.pageSize);
        EXPECT_LE(rect->y + rect->height, sequence.pageSize);
        for (const auto& [name, other] : placed) EXPECT_FALSE(Overlap(*rect, other)) << "overlaps " << name;
        placed[step.name] = *rect;
    }
    EXPECT_EQ(atlas.usedArea(), sequence.usedAtEnd);
    EXPECT_EQ(atlas.IsEmpty(), placed.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, AtlasSequenceTest,
    ::testing::Values(
        Sequence{"fills a page, then refuses",
                 64,
                 {{'a', "a", 64, 32}, {'a', "b", 64, 32}, {'a', "c", 8, 8, false}},
                 64 * 64},
        Sequence{"a freed place takes one of its size again",
                 64,
                 {{'a', "a", 64, 32}, {'a', "b", 64, 32}, {'f', "a"}, {'a', "c", 64, 32}},
                 64 * 64},
        Sequence{"a freed shelf takes a picture of another height",
                 64,
                 {{'a', "a", 64, 32}, {'a', "b", 64, 32}, {'f', "b"}, {'a', "c", 30, 16}, {'a', "d", 30, 16}},
                 64 * 32 + 2 * 30 * 16},
        Sequence{
            "gaps side by side join into one",
            64,
            {{'a', "a", 32, 64}, {'a', "b", 16, 64}, {'a', "c", 16, 64}, {'f', "b"}, {'f', "c"}, {'a', "d", 32, 64}},
            64 * 64},
        Sequence{"a shelf too tall for a small picture is left to tall ones",
                 64,
                 {{'a', "tall", 8, 48}, {'a', "small", 8, 8}, {'a', "tall2", 8, 48}},
                 8 * 48 * 2 + 8 * 8},
        Sequence{"everything freed leaves the page empty",
                 32,
                 {{'a', "a", 10, 10},
                  {'a', "b", 20, 5},
                  {'a', "c", 5, 8},
                  {'f', "b"},
                  {'f', "a"},
                  {'f', "c"},
                  {'a', "whole", 32, 32},
                  {'f', "whole"}},
                 0},
        Sequence{"too large or empty is refused", 32, {{'a', "wide", 33, 1, false}, {'a', "none", 0, 4, false}}, 0}),
    [](const ::testing::TestParamInfo<Sequence>& sequence) {
        std::string name;
        for (const char* c = sequence.param.name; *c != '\0'; ++c) {
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        }
        return name;
    });

// Pictures of many sizes come and go, with never more than a few kept at once: the page never
// runs out of room (the pictures made add up to eight pages, so it would if freed room were not
// used again).
TEST(AtlasAllocatorTest, PicturesThatComeAndGoNeverFillThePage) {
    AtlasAllocator atlas(1024);
    std::vector<AtlasRect> kept;
    for (int round = 0; round < 2000; ++round) {
        const int width = 20 + (round * 37) % 90;
        const int height = 12 + (round * 53) % 100;
        const std::optional<AtlasRect> rect = atlas.Allocate(width, height);
        ASSERT_TRUE(rect) << "round " << round;
        kept.push_back(*rect);
        if (kept.size() > 6) {
            atlas.Free(kept.front());
            kept.erase(kept.begin());
        }
    }
}

}  // namespace
