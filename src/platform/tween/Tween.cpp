/*
 * Forwards each static call to the tween system of the current world, so game code needs no world
 * or system in hand. Nothing is kept here: the world is looked up anew on every call, and
 * callbacks are moved along to the system, which owns the running tweens.
 */
#include "platform/tween/Tween.h"

#include <utility>

#include "platform/scene/World.h"

namespace platform {
namespace {

TweenSystem& Tweens() { return World::Current().Get<TweenSystem>(); }

}  // namespace

TweenRef Tween::Value(GameObject* target, float from, float to, float duration, std::function<void(float)> onUpdate) {
    return Tweens().Value(target, from, to, duration, std::move(onUpdate));
}

TweenRef Tween::Move(GameObject* target, Vec3 worldTo, float duration) {
    return Tweens().Move(target, worldTo, duration);
}

TweenRef Tween::MoveLocal(GameObject* target, Vec3 localTo, float duration) {
    return Tweens().MoveLocal(target, localTo, duration);
}

TweenRef Tween::Scale(GameObject* target, Vec3 to, float duration) { return Tweens().Scale(target, to, duration); }

TweenRef Tween::Rotate(GameObject* target, Vec3 eulerTo, float duration) {
    return Tweens().Rotate(target, eulerTo, duration);
}

TweenRef Tween::ColorTo(GameObject* target, Color from, Color to, float duration, std::function<void(Color)> onUpdate) {
    return Tweens().ColorTo(target, from, to, duration, std::move(onUpdate));
}

TweenRef Tween::Alpha(GameObject* target, float to, float duration) { return Tweens().Alpha(target, to, duration); }

// Each system counts its ids up from 1, so 0 cancels nothing, while an id from another world may
// match a different tween here.
void Tween::Cancel(int id) { Tweens().Cancel(id); }
void Tween::Cancel(GameObject* target) { Tweens().Cancel(target); }
bool Tween::IsTweening(int id) { return Tweens().IsTweening(id); }
bool Tween::IsTweening(GameObject* target) { return Tweens().IsTweening(target); }

}  // namespace platform
