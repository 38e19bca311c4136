#pragma once
#include "platform/physics/Collider2D.h"

namespace platform {

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size_) : size(size_) {}

    Vec2 size{1, 1};  // in the object's local units

    bool OverlapPoint(Vec2 worldPoint) const override;
};

}  // namespace platform
