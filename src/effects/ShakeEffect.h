#pragma once
// A noise-driven shake of a transform (the camera, or anything else): `PlayShake` wobbles it
// about where it rests and brings it back there exactly. A shake that starts while another is
// still running takes over from it but keeps the first one's rest, so shakes in quick
// succession never leave the transform off its place. With reduced motion nothing shakes.
#include "platform/core/Math.h"
#include "platform/core/ShakePath.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace platform {
class Transform;
}

class ShakeEffect : public platform::Component {
public:
    platform::Transform* Cam = nullptr;  // what is moved; its own object's transform when unset
    float duration = 0.5f;
    float speed = 1;
    float magnitude = 0.1f;  // in the transform's local units
    bool test = false;       // plays the stored shake on the next frame

    // Stores the three values, ends a shake in progress and starts this one.
    void PlayShake(float duration_, float speed_, float magnitude_);
    // The board's shake is always given its values; on its own it plays nothing.
    virtual void PlayShake() {}

    bool Shaking() const { return shaking_; }
    // Where the transform rests (its place when no shake runs).
    platform::Vec3 RestPosition() const;

protected:
    void Update() override;
    void OnDisable() override;

private:
    platform::Transform& Target();
    platform::Routine Shake(platform::ShakePath path);
    void Settle();
    void FollowOutsideMoves();

    platform::RoutineHandle routine_;
    bool shaking_ = false;
    platform::Vec3 rest_{};
    platform::Vec3 placed_{};  // where the shake last put the transform
};

// The same shake; without arguments it replays the stored values.
class PerlinShake : public ShakeEffect {
public:
    using ShakeEffect::PlayShake;
    void PlayShake() override { PlayShake(duration, speed, magnitude); }
};
