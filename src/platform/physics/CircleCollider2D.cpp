/*
 * Tests world points against a circle that scales with its object.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Transform.h"

namespace platform {

float CircleCollider2D::WorldRadius() const {
    const Vec3 scale = transform().lossyScale();
    // Radius 0.5 under scale (2, -3) gives 0.5 * 3 = 1.5.
    return std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

bool CircleCollider2D::OverlapPoint(Vec2 worldPoint) const {
    const Vec2 d = worldPoint - WorldCenter();
    const float r = WorldRadius();
    // Squared lengths avoid a root; the edge counts as inside.
    return d.x * d.x + d.y * d.y <= r * r;
}

}  // namespace platform
