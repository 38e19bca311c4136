#pragma once
// An invisible physics body that carries a thrown seed: kicked up, then steered on a ballistic
// path onto its target cell.
#include "platform/core/Math.h"
#include "platform/scene/Activity.h"
#include "platform/scene/Component.h"

namespace platform {
class Rigidbody;
class Transform;
}  // namespace platform

class Launcher : public platform::Component {
public:
    platform::Transform* _bullseye = nullptr;
    platform::Rigidbody* _rigidBody = nullptr;
    float _angle = 45.0f;
    float speed = 1.0f;
    bool _targetReady = false;
    bool isActive = false;
    float minusYDif = 0.0f;
    float lerpToSpeed = 12.0f;  // the scene value becomes the ceiling at start-up
    float targeLerpSpeed = 0.0f;
    float lerpToLerp = 0.6f;
    float otherSpeed = 0.12f;

    void MStart();
    void Reset();
    void SetTarget(platform::Transform* targ);
    // Carrying a seed (isActive) until Reset.
    void MarkInUse();
    void SetPositionOfLauncher(platform::Vec3 position, float v);

    // The ballistic launch speed for distance r, gravity g (< 0) and elevation in degrees; 0 when
    // the elevation gives no arc (straight down onto the target).
    static float LaunchSpeed(float r, float g, float angleDegrees);
    // One steering step: the velocity blended towards the wanted one.
    platform::Vec3 SteeredVelocity(platform::Vec3 position, platform::Vec3 aim, platform::Vec3 current, float gravityY,
                                   float fixedDelta);

protected:
    void FixedUpdate() override;

private:
    platform::ActivityToken flying_;
};
