#pragma once
// The bubble on a seed: it travels from a Bubble cell onto the seed that lands there, floats
// off when the seed is captured, and pops.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {
class Animator;
class GameObject;
}  // namespace platform
class BoardParticles;

class BubbleLogic : public platform::Component {
public:
    platform::GameObject* defaultParent = nullptr;
    platform::Vec3 defaultLocalPos{};
    platform::Animator* _Anim = nullptr;
    BoardParticles* _bubblePS = nullptr;

    void IsInABubble(bool inBubble);
    void FloatToTarget(platform::GameObject* newParent, float timeToFloat, float delay);
    void PopBubble();
    void Reset();

protected:
    void Awake() override;

private:
    int tweenId_ = 0;
};
