/*
 * Feeds hand-made SDL events to a PointerTranslator and checks the pointer events it returns:
 * positions in pixels with y counted from the bottom, a pointer number, and whether it is down or
 * a touch. Events that do not concern the pointer give an empty result. The translator remembers
 * which fingers are down, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/render/PointerTranslator.h"

using namespace platform;

namespace {

// A 400 × 300 window on a screen with two pixels per window unit.
const Vec2 kWindow{400, 300};
// Twice the window in both directions, so a result left in window units would show as half the
// expected value.
const Vec2 kPixels{800, 600};

// SDL_Event is a union, so only the member that belongs to the type is filled. `buttons` counts
// for motion alone, `button` for presses and releases.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 buttons = 0, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = buttons;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

// Finger positions are fractions of the window from its top left corner, not units or pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(PointerTranslatorTest, MouseBecomesPixelsFromTheBottomLeft) {
    PointerTranslator translate;
    auto down = translate.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50), kWindow, kPixels);
    ASSERT_TRUE(down);
    // x is 100 * 2 = 200; y is flipped, 600 - 50 * 2 = 500.
    EXPECT_EQ(down->position, (Vec2{200, 500}));
    EXPECT_TRUE(down->down);
    EXPECT_FALSE(down->isTouch);
    EXPECT_EQ(down->pointerId, 0);

    // A motion event names no button; the held-buttons mask is what makes this a drag.
    auto drag = translate.Translate(Mouse(SDL_MOUSEMOTION, 0, 300, SDL_BUTTON_LMASK), kWindow, kPixels);
    ASSERT_TRUE(drag);
    EXPECT_EQ(drag->position, (Vec2{0, 0}));
    EXPECT_TRUE(drag->down);
    EXPECT_FALSE(translate.Translate(Mouse(SDL_MOUSEBUTTONUP, 0, 0), kWindow, kPixels)->down);

    // The right button, and mouse events SDL makes up from touches, are not the pointer.
    EXPECT_FALSE(translate.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT), kWindow, kPixels));
    EXPECT_FALSE(translate.Translate(Mouse(SDL_MOUSEMOTION, 1, 1, 0, 0, SDL_TOUCH_MOUSEID), kWindow, kPixels));
}

TEST(PointerTranslatorTest, FingersGetSmallNumbersAndNormalisedPositions) {
    PointerTranslator translate;
    auto first = translate.Translate(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f), kWindow, kPixels);
    ASSERT_TRUE(first);
    // 0.25 * 800 = 200 across, and 600 - 0.25 * 600 = 450 up from the bottom. Touch numbers start
    // at 1 because 0 is the mouse.
    EXPECT_EQ(first->position, (Vec2{200, 450}));
    EXPECT_TRUE(first->isTouch);
    EXPECT_EQ(first->pointerId, 1);
    EXPECT_EQ(translate.Translate(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), kWindow, kPixels)->pointerId, 2);

    auto lifted = translate.Translate(Finger(SDL_FINGERUP, 9001, 0.25f, 0.25f), kWindow, kPixels);
    ASSERT_TRUE(lifted);
    EXPECT_FALSE(lifted->down);
    // The lifting event still carries the finger's number; it becomes free only afterwards.
    EXPECT_EQ(lifted->pointerId, 1);
    // The freed number goes to the next finger; a finger never seen going down is ignored.
    EXPECT_EQ(translate.Translate(Finger(SDL_FINGERDOWN, 5, 0, 0), kWindow, kPixels)->pointerId, 1);
    EXPECT_FALSE(translate.Translate(Finger(SDL_FINGERMOTION, 123, 0, 0), kWindow, kPixels));
}

}  // namespace
