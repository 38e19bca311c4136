#pragma once
#include "platform/core/Math.h"

namespace platform {

// One corner of a drawn triangle: screen pixels with the origin at the top left (the device's
// own orientation) and a straight (not premultiplied) colour.
struct Vertex {
    Vec2 position;
    Color color;
};

}  // namespace platform
