#pragma once
// An animation-state behaviour that staggers the appearance of flowers.
#include "platform/anim/StateBehaviour.h"

class ShowFlower : public platform::StateBehaviour {
public:
    float timeToWait = 0;
    float currentWaitingTime = 0;
    bool complete = false;

    void OnStateEnter(platform::Animator& animator, int layer) override;
    void OnStateUpdate(platform::Animator& animator, int layer) override;
};
