#pragma once
// One running tween as the tween system keeps it. Internal to the tween folder.
#include <functional>

#include "platform/core/Math.h"
#include "platform/tween/Ease.h"

namespace platform {

class GameObject;

enum class TweenKind { Value, Move, MoveLocal, Scale, Rotate, Color, Alpha };

struct TweenRecord {
    int id = 0;
    TweenKind kind = TweenKind::Value;
    GameObject* target = nullptr;  // null for a value tween that belongs to no object
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::Linear;
    bool pingPong = false;
    bool ignoreTimeScale = false;
    bool started = false;          // the delay is over and the start value is taken
    bool live = true;              // false once completed, cancelled or its object went
    double startTime = 0;          // game time when it was made
    double startUnscaledTime = 0;  // real time when it was made

    // Start and end: x alone for value and alpha tweens, all three for positions, scales
    // and rotations, the colours for colour tweens.
    Vec3 from{}, to{};
    Color fromColor{}, toColor{};

    std::function<void(float)> setValue;  // what a value tween drives
    std::function<void(Color)> setColor;  // what a colour tween drives
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
};

}  // namespace platform
