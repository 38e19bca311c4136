#pragma once
// Animation-state behaviours that set a trigger after a random wait from entering the state,
// so things that enter together (flowers, mushrooms) appear one after another.
#include "platform/anim/StateBehaviour.h"

class RandomDelayTrigger : public platform::StateBehaviour {
public:
    float timeToWait = 0;
    float currentWaitingTime = 0;
    bool complete = false;

    void OnStateEnter(platform::Animator& animator, int layer) override;
    void OnStateUpdate(platform::Animator& animator, int layer) override;

protected:
    RandomDelayTrigger(float maxWait, const char* trigger) : maxWait_(maxWait), trigger_(trigger) {}

private:
    float maxWait_;
    const char* trigger_;
};

// Staggers the appearance of flowers.
class ShowFlower : public RandomDelayTrigger {
public:
    ShowFlower() : RandomDelayTrigger(0.3f, "NowShow") {}
};
