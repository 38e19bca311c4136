#pragma once
#include "platform/core/Math.h"

namespace platform {

// What a component hears when the pointer (mouse or a touch) presses, releases, enters, leaves
// or clicks the collider of its object.
struct PointerEvent {
    int pointerId = 0;    // 0 for the mouse, the finger's number for touches
    Vec2 screenPosition;  // pixels, origin bottom left
    Vec3 worldPosition;   // on the plane z = 0 of the camera that answered the query
    int button = 0;       // 0 left, 1 right, 2 middle
};

}  // namespace platform
