/*
 * Checks how PointerSystem turns fed samples into one pointer state per frame. Samples queue up
 * through Feed, and each step takes as many as it can without merging a press with a release; Next
 * steps once and copies the result for ExpectFrame to compare. The tests go from plain mouse
 * samples to quick taps and then to several fingers, where one finger leads the pointer and the
 * rest only change the touch count.
 */
#include <gtest/gtest.h>

#include "platform/input/PointerSystem.h"
#include "platform/scene/World.h"

using namespace platform;

namespace {

constexpr float kFrame = 1 / 60.f;

struct Frame {
    bool pressed, down, up;
    float x;
};

// Steps one frame and returns what it saw.
Frame Next(World& world) {
    world.Step(kFrame);
    const Pointer& p = world.Get<PointerSystem>().pointer();
    return {p.pressed, p.pressedThisFrame, p.releasedThisFrame, p.position.x};
}

void ExpectFrame(const Frame& seen, const Frame& expected) {
    EXPECT_EQ(seen.pressed, expected.pressed);
    EXPECT_EQ(seen.down, expected.down);
    EXPECT_EQ(seen.up, expected.up);
    // Exact comparison works because the positions are small whole numbers passed through
    // unchanged.
    EXPECT_EQ(seen.x, expected.x);
}

}  // namespace

TEST(PointerStateTest, TheLatestSampleBeforeAFrameIsWhatItSees) {
    World world;
    auto& pointer = world.Get<PointerSystem>();
    EXPECT_FALSE(pointer.pointer().present);
    pointer.Feed({{10, 5}, false});
    pointer.Feed({{20, 5}, false});
    pointer.Feed({{30, 5}, false});
    ExpectFrame(Next(world), {false, false, false, 30});
    EXPECT_TRUE(pointer.pointer().present);
    // Measured from the starting position 0, not from the first sample at 10.
    EXPECT_EQ(pointer.pointer().delta.x, 30);

    pointer.Feed({{40, 5}, true});
    pointer.Feed({{45, 5}, true});
    // Both samples are down, so they merge into one frame that keeps the press and the later
    // position, 45.
    ExpectFrame(Next(world), {true, true, false, 45});
    ExpectFrame(Next(world), {true, false, false, 45});  // held, nothing new
    EXPECT_EQ(pointer.pointer().delta.x, 0);
    pointer.Feed({{50, 5}, false});
    ExpectFrame(Next(world), {false, false, true, 50});
    ExpectFrame(Next(world), {false, false, false, 50});
}

TEST(PointerStateTest, APressAndReleaseFedInOneFrameGiveTwoFrames) {
    World world;
    auto& pointer = world.Get<PointerSystem>();
    pointer.Feed({{1, 0}, true});
    pointer.Feed({{2, 0}, true});
    pointer.Feed({{3, 0}, false});
    pointer.Feed({{4, 0}, true});  // a second tap right behind the first
    pointer.Feed({{5, 0}, false});
    // A frame ends where the button state changes: samples 1 and 2 merge into x = 2, then 3, 4 and
    // 5 each get a frame. The last step finds nothing left and just keeps x = 5.
    ExpectFrame(Next(world), {true, true, false, 2});
    ExpectFrame(Next(world), {false, false, true, 3});
    ExpectFrame(Next(world), {true, true, false, 4});
    ExpectFrame(Next(world), {false, false, true, 5});
    ExpectFrame(Next(world), {false, false, false, 5});
}

TEST(PointerStateTest, TheFirstFingerDownLeadsAndOthersOnlyCount) {
    World world;
    auto& pointer = world.Get<PointerSystem>();
    pointer.Feed({{10, 0}, true, true, 3});
    pointer.Feed({{90, 0}, true, true, 7});
    Frame f = Next(world);
    ExpectFrame(f, {true, true, false, 10});
    EXPECT_TRUE(pointer.pointer().isTouch);
    EXPECT_EQ(pointer.pointer().pointerId, 3);
    EXPECT_EQ(pointer.pointer().touchCount, 2);

    pointer.Feed({{95, 0}, true, true, 7});
    pointer.Feed({{15, 0}, false, true, 3});
    // Finger 7's move to 95 leaves no trace in the position; the frame shows the leading finger's
    // release at 15.
    ExpectFrame(Next(world), {false, false, true, 15});
    EXPECT_EQ(pointer.pointer().touchCount, 1);

    // The finger still down takes over when it moves, without a press of its own.
    pointer.Feed({{99, 0}, true, true, 7});
    ExpectFrame(Next(world), {false, false, false, 99});
    EXPECT_EQ(pointer.pointer().pointerId, 7);
    pointer.Feed({{99, 0}, false, true, 7});
    // No release is reported, since this finger never gave the pointer a press after taking over.
    ExpectFrame(Next(world), {false, false, false, 99});
    EXPECT_EQ(pointer.pointer().touchCount, 0);

    // A new finger right after a release waits a frame, so the release is seen on its own.
    pointer.Feed({{20, 0}, true, true, 1});
    pointer.Feed({{20, 0}, false, true, 1});
    pointer.Feed({{60, 0}, true, true, 2});
    ExpectFrame(Next(world), {true, true, false, 20});
    ExpectFrame(Next(world), {false, false, true, 20});
    ExpectFrame(Next(world), {true, true, false, 60});
    EXPECT_EQ(pointer.pointer().pointerId, 2);
}
