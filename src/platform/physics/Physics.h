#pragma once
#include "platform/core/Math.h"

namespace platform {

// World-wide physics settings shared by the 2D and the 3D bodies.
struct Physics {
    // Metres per second squared; 2D bodies use its x and y, scaled by their gravityScale.
    static inline Vec3 gravity{0, -9.81f, 0};
};

}  // namespace platform
