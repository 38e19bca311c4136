#pragma once
// Point queries against the 2D colliders of a world (the current one unless given).
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Collider2D;
class World;

struct Physics2D {
    // The topmost collider containing the point, or null.
    static Collider2D* OverlapPoint(Vec2 worldPoint);
    static Collider2D* OverlapPoint(World& world, Vec2 worldPoint);
    // Every collider containing the point, topmost first.
    static std::vector<Collider2D*> OverlapPointAll(Vec2 worldPoint);
    static std::vector<Collider2D*> OverlapPointAll(World& world, Vec2 worldPoint);
};

}  // namespace platform
