#pragma once
// A handle to a started tween, to finish setting it up in one chain:
//   int id = Tween::Move(seed, cell, 0.3f).SetEase(Ease::OutCirc).SetDelay(0.1f).Id();
// Setters on a tween that has already ended do nothing.
#include <functional>

#include "platform/tween/Ease.h"

namespace platform {

class TweenSystem;

class TweenRef {
public:
    TweenRef() = default;
    TweenRef(TweenSystem* system, int id) : system_(system), id_(id) {}

    TweenRef& SetEase(Ease ease);
    TweenRef& SetDelay(float seconds);
    // Called every frame the tween runs, with the tween's value for value and alpha tweens and
    // with the eased fraction of the way (0 → 1, beyond for back and elastic) for the others.
    TweenRef& OnUpdate(std::function<void(float)> onUpdate);
    // Called once, after the final value is applied; never after a cancel.
    TweenRef& OnComplete(std::function<void()> onComplete);
    // There and back once: the tween returns to its start over a second duration, then completes.
    TweenRef& SetPingPong();
    // Runs on real time, unaffected by slow motion or a pause through the time scale.
    TweenRef& SetIgnoreTimeScale(bool ignore = true);

    int Id() const { return id_; }

private:
    TweenSystem* system_ = nullptr;
    int id_ = 0;
};

}  // namespace platform
