#pragma once
// A background that turns slowly and, every twenty seconds, lets the next of its moods rise over
// the one shown: the first of the list fades in on top over fifteen seconds and goes to the end,
// and the one it covered goes out once it is fully hidden. With reduced motion it does not turn;
// the moods still cross-fade.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/tween/TweenTargets.h"

namespace platform {
class GameObject;
}

// One full-screen mood of the background: how opaque it is and which look the art gives it.
class MoodRect : public platform::Component, public platform::AlphaTarget {
public:
    float alpha = 1;
    int look = 0;
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float value) override { alpha = value < 0 ? 0 : (value > 1 ? 1 : value); }
};

class DynamicBackground : public platform::Component {
public:
    static constexpr float kChangeEvery = 20;
    static constexpr float kRiseSeconds = 15;

    std::vector<MoodRect*> moodRects;  // the last one shows at the start
    float rotationsPerMinute = 8;      // degrees per second about the view axis

    void ChangeBackground();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};
