#include "round/Launcher.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

void Launcher::MStart() {
    if (_rigidBody == nullptr) _rigidBody = gameObject()->GetComponent<platform::Rigidbody>();
    // The scene's value is the ceiling of the steering rate, which then starts from nothing.
    if (targeLerpSpeed <= 0) targeLerpSpeed = lerpToSpeed;
    lerpToSpeed = 0;
    Reset();
}

void Launcher::Reset() {
    isActive = false;
    flying_.Release();
    _targetReady = false;
    if (_rigidBody != nullptr) {
        _rigidBody->isKinematic = true;
        _rigidBody->velocity = {};
    }
}

void Launcher::SetTarget(platform::Transform* targ) {
    _bullseye = targ;
    _targetReady = true;
    MarkInUse();
}

void Launcher::MarkInUse() {
    isActive = true;
    if (!flying_.Holds()) flying_ = world().activity().Hold("seed in flight");
}

void Launcher::SetPositionOfLauncher(platform::Vec3, float v) {
    _angle = 0.3f * v;
    speed = std::clamp(0.3f * v * otherSpeed, 0.3f, 10.0f);
    lerpToSpeed = 0;
}

float Launcher::LaunchSpeed(float r, float g, float angleDegrees) {
    const float s = std::sin(2.0f * angleDegrees * platform::kDegToRad);
    // At elevation 0 (or 90) there is no arc to fly: the formula would divide by zero.
    if (std::fabs(s) < 1e-4f) return 0;
    const float squared = -r * g / s;
    return squared > 0 ? std::sqrt(squared) : 0;
}

platform::Vec3 Launcher::SteeredVelocity(platform::Vec3 position, platform::Vec3 aim, platform::Vec3 current,
                                         float gravityY, float fixedDelta) {
    const platform::Vec3 toAim = aim - position;
    const float r = toAim.Length();
    const float v = LaunchSpeed(r, gravityY, _angle);
    // The launcher looks at the aim point: its forward axis is the way to it, its up axis the
    // world's up made square to that.
    const platform::Vec3 forward = r > 1e-6f ? toAim / r : platform::Vec3{0, -1, 0};
    platform::Vec3 up{0, 1, 0};
    up = up - forward * platform::Vec3::Dot(up, forward);
    if (up.Length() < 1e-5f) up = {0, 0, 1};
    up = up.Normalized();
    const float a = _angle * platform::kDegToRad;
    platform::Vec3 wanted = (up * (v * std::sin(a)) + forward * (v * std::cos(a))) * speed;
    if (v <= 0) wanted = forward * (speed * 3.0f);  // no arc: head straight for the cell
    lerpToSpeed = std::clamp(lerpToSpeed + lerpToLerp, 0.0f, targeLerpSpeed);
    const float t = std::clamp(fixedDelta * lerpToSpeed, 0.0f, 1.0f);
    return platform::Vec3::Lerp(current, wanted, t);
}

void Launcher::FixedUpdate() {
    if (!_targetReady || _bullseye == nullptr || _rigidBody == nullptr) return;
    const platform::Vec3 position = transform().position();
    platform::Vec3 aim = _bullseye->position();
    aim.y -= minusYDif;
    // Steered in the body's own time: a faster body takes the same path in fewer steps.
    const float pace = _rigidBody->timeScale;
    _rigidBody->velocity = SteeredVelocity(position, aim, _rigidBody->velocity / pace, platform::Physics::gravity.y,
                                           world().clock().fixedDeltaTime * pace) *
                           pace;
}
