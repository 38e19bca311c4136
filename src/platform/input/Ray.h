#pragma once
#include <optional>

#include "platform/core/Math.h"

namespace platform {

// A half-line from origin along a unit direction.
struct Ray {
    Vec3 origin;
    Vec3 direction;

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
    // Where the ray crosses the plane z = planeZ; none when it runs parallel to the plane or
    // points away from it.
    std::optional<Vec3> IntersectPlaneZ(float planeZ = 0) const;
};

}  // namespace platform
