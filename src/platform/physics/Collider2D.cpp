#include "platform/physics/Collider2D.h"

#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/World.h"

namespace platform {

Vec2 Collider2D::WorldCenter() const { return transform().TransformPoint(Vec3{offset.x, offset.y, 0}).xy(); }

void Collider2D::OnEnable() { world().Get<PhysicsSystem>().Add(this); }

void Collider2D::OnDisable() {
    // Find, not Get: a world being torn down should not make a system just to leave it.
    if (auto* physics = world().Find<PhysicsSystem>()) physics->Remove(this);
}

}  // namespace platform
