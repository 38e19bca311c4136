#pragma once
// A 3D body that flies and falls: gravity, forces and impulses move it; nothing collides.
// It writes its object's world position.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {

enum class ForceMode {
    Force,           // mass-dependent, over the next physics step
    Impulse,         // mass-dependent, at once
    VelocityChange,  // ignores mass, at once
    Acceleration,    // ignores mass, over the next physics step
};

class Rigidbody : public Component {
public:
    float mass = 1;
    bool useGravity = true;
    Vec3 velocity{};           // world units per second
    bool isKinematic = false;  // moved only by its velocity and by whoever sets its position
    float drag = 0;            // linear damping per second
    // How many times faster than the clock this body's own time runs: the same flight, sooner.
    float timeScale = 1;

    // Kinematic, disabled and inactive bodies ignore every mode.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);

    // One physics step of dt seconds (semi-implicit Euler); the physics system calls it.
    void Step(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float InverseMass();
    Vec3 acceleration_{};  // from forces and accelerations added since the last step
    bool warnedMass_ = false;
};

}  // namespace platform
