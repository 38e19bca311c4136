#pragma once
// The physics of one world: the colliders that point queries can hit and the bodies stepped at
// the fixed rate. Components join in OnEnable and leave in OnDisable, so the registry only
// ever holds enabled components of active objects.
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/World.h"

namespace platform {

class Collider2D;
class Rigidbody2D;
class Rigidbody;

class PhysicsSystem : public System {
public:
    explicit PhysicsSystem(World& world) : world_(world) {}

    void OnPhase(Phase phase, World& world) override;

    void Add(Collider2D* collider);
    void Remove(Collider2D* collider);
    void Add(Rigidbody2D* body);
    void Remove(Rigidbody2D* body);
    void Add(Rigidbody* body);
    void Remove(Rigidbody* body);

    // Colliders containing the point, topmost first: higher sorting order, then nearer the
    // camera (smaller world z), then later in drawing order.
    std::vector<Collider2D*> OverlapPointAll(Vec2 worldPoint) const;
    Collider2D* OverlapPoint(Vec2 worldPoint) const;

    const std::vector<Collider2D*>& colliders() const { return colliders_; }

private:
    World& world_;
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies2D_;
    std::vector<Rigidbody*> bodies3D_;
};

}  // namespace platform
