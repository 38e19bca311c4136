/*
 * Draws a fresh random wait on entering the state, adds up frame time against it, and sets the
 * trigger when it is reached.
 */
#include "round/ShowFlower.h"

#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/scene/World.h"

void RandomDelayTrigger::OnStateEnter(platform::Animator&, int) {
    timeToWait = platform::Random::Range(0.0f, maxWait_);
    currentWaitingTime = 0;
    complete = false;
}

void RandomDelayTrigger::OnStateUpdate(platform::Animator& animator, int) {
    // Keeps the trigger from being set again until the state is entered anew.
    if (complete) return;
    currentWaitingTime += animator.world().clock().deltaTime;
    if (currentWaitingTime >= timeToWait) {
        complete = true;
        animator.SetTrigger(trigger_);
    }
}
