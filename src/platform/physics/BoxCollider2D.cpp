#include "platform/physics/BoxCollider2D.h"

#include <cmath>

#include "platform/scene/Transform.h"

namespace platform {

bool BoxCollider2D::OverlapPoint(Vec2 worldPoint) const {
    const Vec3 scale = transform().lossyScale();
    const float halfWidth = std::fabs(size.x * scale.x) * 0.5f;
    const float halfHeight = std::fabs(size.y * scale.y) * 0.5f;
    // Undo the box's rotation about z so the test is against an axis-aligned box.
    const float angle = -transform().eulerAngles().z * kDegToRad;
    const Vec2 d = worldPoint - WorldCenter();
    const float c = std::cos(angle), s = std::sin(angle);
    const float localX = d.x * c - d.y * s;
    const float localY = d.x * s + d.y * c;
    return std::fabs(localX) <= halfWidth && std::fabs(localY) <= halfHeight;
}

}  // namespace platform
