#include "platform/input/Ray.h"

#include <cmath>

namespace platform {

std::optional<Vec3> Ray::IntersectPlaneZ(float planeZ) const {
    if (std::fabs(direction.z) < 1e-6f) return std::nullopt;
    const float distance = (planeZ - origin.z) / direction.z;
    if (distance < 0) return std::nullopt;
    Vec3 point = GetPoint(distance);
    point.z = planeZ;  // exact, whatever the rounding on the way
    return point;
}

}  // namespace platform
