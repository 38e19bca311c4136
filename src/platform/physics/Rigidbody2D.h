#pragma once
// A 2D body that flies and falls: gravity, forces and impulses move it; nothing collides.
// It writes its object's world position (x and y; z is kept) and its rotation about z.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {

enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    float mass = 1;
    float gravityScale = 1;
    Vec2 velocity{};            // world units per second
    float angularVelocity = 0;  // degrees per second about z
    bool isKinematic = false;   // moved only by its velocity and by whoever sets its position
    float drag = 0;             // linear damping per second

    // Force: applied over the next physics step. Impulse: changes the velocity at once.
    // Kinematic, disabled and inactive bodies ignore both.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

    // One physics step of dt seconds (semi-implicit Euler); the physics system calls it.
    void Step(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float InverseMass();
    Vec2 force_{};
    bool warnedMass_ = false;
};

}  // namespace platform
