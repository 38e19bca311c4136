#include "platform/physics/Rigidbody2D.h"

#include <string>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/World.h"

namespace platform {

float Rigidbody2D::InverseMass() { return InverseMassOrWarn(mass, warnedMass_, "Rigidbody2D", *gameObject()); }

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    // A body that is not simulated (kinematic, disabled or inactive) takes no push to keep for later.
    if (isKinematic || !isActiveAndEnabled()) return;
    if (mode == ForceMode2D::Impulse) {
        velocity = velocity + force * InverseMass();
    } else {
        force_ = force_ + force;
    }
}

void Rigidbody2D::Step(float dt) {
    const Vec2 force = force_;
    force_ = {};
    if (!isKinematic) {
        const Vec2 acceleration = Physics::gravity.xy() * gravityScale + force * InverseMass();
        velocity = velocity + acceleration * dt;
        // 1 / (1 + drag dt) never overshoots past zero, whatever the drag and the step.
        if (drag > 0) velocity = velocity / (1 + drag * dt);
    }
    if (velocity.x != 0 || velocity.y != 0) {
        Vec3 position = transform().position();
        position.x += velocity.x * dt;
        position.y += velocity.y * dt;
        transform().SetPosition(position);
    }
    if (angularVelocity != 0) transform().localEulerAngles.z += angularVelocity * dt;
}

void Rigidbody2D::OnEnable() { world().Get<PhysicsSystem>().Add(this); }

void Rigidbody2D::OnDisable() {
    force_ = {};
    if (auto* physics = world().Find<PhysicsSystem>()) physics->Remove(this);
}

}  // namespace platform
