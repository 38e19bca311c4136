#include "platform/physics/Rigidbody.h"

#include <string>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/World.h"

namespace platform {

float Rigidbody::InverseMass() { return InverseMassOrWarn(mass, warnedMass_, "Rigidbody", *gameObject()); }

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    // A body that is not simulated (kinematic, disabled or inactive) takes no push to keep for later.
    if (isKinematic || !isActiveAndEnabled()) return;
    switch (mode) {
        case ForceMode::Force: acceleration_ += force * InverseMass(); break;
        case ForceMode::Acceleration: acceleration_ += force; break;
        case ForceMode::Impulse: velocity += force * InverseMass(); break;
        case ForceMode::VelocityChange: velocity += force; break;
    }
}

void Rigidbody::Step(float stepSeconds) {
    const float dt = stepSeconds * timeScale;
    const Vec3 acceleration = acceleration_;
    acceleration_ = {};
    if (!isKinematic) {
        velocity += (acceleration + (useGravity ? Physics::gravity : Vec3{})) * dt;
        // 1 / (1 + drag dt) never overshoots past zero, whatever the drag and the step.
        if (drag > 0) velocity = velocity / (1 + drag * dt);
    }
    if (velocity == Vec3{}) return;
    transform().SetPosition(transform().position() + velocity * dt);
}

void Rigidbody::OnEnable() { world().Get<PhysicsSystem>().Add(this); }

void Rigidbody::OnDisable() {
    acceleration_ = {};
    if (auto* physics = world().Find<PhysicsSystem>()) physics->Remove(this);
}

}  // namespace platform
