#pragma once
#include "platform/core/Math.h"

namespace platform {

// What the front end (or a script) reports about one pointer: the mouse or one finger.
struct PointerSample {
    Vec2 position;      // pixels, origin bottom left
    bool down = false;  // the button is held, or the finger touches
    bool isTouch = false;
    int pointerId = 0;  // 0 for the mouse, the finger's number for touches
};

// The pointer as one frame sees it. With several fingers down it follows the one that pressed
// first; the others only count towards touchCount.
struct Pointer {
    Vec2 position;  // pixels, origin bottom left
    Vec2 delta;     // movement since the last frame
    bool pressed = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    bool isTouch = false;
    int pointerId = 0;
    int touchCount = 0;    // fingers down
    bool present = false;  // a sample has arrived: there is a mouse or a finger to follow
    // The press being held (or the last one) began on a screen interface, not on the scene.
    bool pressStartedOnScreenUi = false;
};

}  // namespace platform
