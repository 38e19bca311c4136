#include "effects/ShakeEffect.h"

#include "effects/MotionComfort.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

platform::Transform& ShakeEffect::Target() { return Cam != nullptr ? *Cam : transform(); }

platform::Vec3 ShakeEffect::RestPosition() const {
    return shaking_ ? rest_ : (Cam != nullptr ? Cam->localPosition : transform().localPosition);
}

void ShakeEffect::PlayShake(float duration_, float speed_, float magnitude_) {
    duration = duration_;
    speed = speed_;
    magnitude = magnitude_;
    StopRoutine(routine_);
    if (MotionComfort::Reduced(world())) {
        Settle();
        return;
    }
    // A shake that takes over keeps the rest of the one it replaces.
    if (!shaking_) rest_ = placed_ = Target().localPosition;
    shaking_ = true;
    routine_ = StartRoutine(Shake({duration, speed, magnitude, platform::ShakePath::RandomStart()}));
}

platform::Routine ShakeEffect::Shake(platform::ShakePath path) {
    float elapsed = 0;
    while (true) {
        co_await platform::NextFrame();
        elapsed += world().clock().deltaTime;
        if (path.Done(elapsed) || MotionComfort::Reduced(world())) break;
        FollowOutsideMoves();
        const platform::Vec2 offset = path.OffsetAt(elapsed);
        placed_ = {rest_.x + offset.x, rest_.y + offset.y, rest_.z};
        Target().localPosition = placed_;
    }
    Settle();
}

// Someone else moved the transform during the shake (the view laid out again for a new window
// shape): the rest moves with it.
void ShakeEffect::FollowOutsideMoves() { rest_ += Target().localPosition - placed_; }

void ShakeEffect::Settle() {
    if (!shaking_) return;
    FollowOutsideMoves();
    Target().localPosition = rest_;
    shaking_ = false;
}

void ShakeEffect::Update() {
    if (!test) return;
    test = false;
    PlayShake(duration, speed, magnitude);
}

// Routines end with the object's activity; the transform must not stay where they left it.
void ShakeEffect::OnDisable() {
    StopRoutine(routine_);
    Settle();
}
