/*
 * Forwards point queries to a world's PhysicsSystem; the overloads without a world use the current
 * one.
 */
#include "platform/physics/Physics2D.h"

#include "platform/physics/PhysicsSystem.h"

namespace platform {

Collider2D* Physics2D::OverlapPoint(Vec2 worldPoint) { return OverlapPoint(World::Current(), worldPoint); }

Collider2D* Physics2D::OverlapPoint(World& world, Vec2 worldPoint) {
    // Find, not Get, so a query does not create the system; without one there is nothing to hit.
    const auto* physics = world.Find<PhysicsSystem>();
    return physics ? physics->OverlapPoint(worldPoint) : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 worldPoint) {
    return OverlapPointAll(World::Current(), worldPoint);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(World& world, Vec2 worldPoint) {
    const auto* physics = world.Find<PhysicsSystem>();
    // Callers can loop over the result without a check.
    return physics ? physics->OverlapPointAll(worldPoint) : std::vector<Collider2D*>{};
}

}  // namespace platform
