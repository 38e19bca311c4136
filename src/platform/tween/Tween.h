#pragma once
// Tweens of the current world, the way game code starts them:
//   tweenId = Tween::Scale(view, {1, 1, 1}, 0.5f).SetEase(Ease::OutElastic).Id();
//   ...
//   Tween::Cancel(tweenId);
#include <functional>

#include "platform/core/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenRef.h"
#include "platform/tween/TweenSystem.h"

namespace platform {

class GameObject;

class Tween {
public:
    // A plain value from `from` to `to`; the target only ties the tween to an object (it ends
    // with the object and Cancel(target) stops it) and may be null.
    static TweenRef Value(GameObject* target, float from, float to, float duration,
                          std::function<void(float)> onUpdate);
    // Movement, scale and rotation start from wherever the object is when the tween starts.
    static TweenRef Move(GameObject* target, Vec3 worldTo, float duration);
    static TweenRef MoveLocal(GameObject* target, Vec3 localTo, float duration);
    static TweenRef Scale(GameObject* target, Vec3 to, float duration);
    static TweenRef Rotate(GameObject* target, Vec3 eulerTo, float duration);
    static TweenRef ColorTo(GameObject* target, Color from, Color to, float duration,
                            std::function<void(Color)> onUpdate);
    // Fades the object's component that implements AlphaTarget from its present alpha.
    static TweenRef Alpha(GameObject* target, float to, float duration);

    static void Cancel(int id);
    static void Cancel(GameObject* target);
    static bool IsTweening(int id);
    static bool IsTweening(GameObject* target);
};

}  // namespace platform
