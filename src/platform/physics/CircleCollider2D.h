#pragma once
#include "platform/physics/Collider2D.h"

namespace platform {

class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius_) : radius(radius_) {}

    float radius = 0.5f;  // in the object's local units; the larger of the x and y scales applies

    float WorldRadius() const;
    bool OverlapPoint(Vec2 worldPoint) const override;
};

}  // namespace platform
