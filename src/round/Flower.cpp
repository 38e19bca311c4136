/*
 * Records a flower's resting place and keeps its animator disabled while nothing plays.
 */
#include "round/Flower.h"

#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"

void Flower::MStart() {
    if (_Anim == nullptr) _Anim = gameObject()->GetComponent<platform::Animator>();
    // Must be taken before anything moves the flower, since flights end here.
    defaultPosition = transform().localPosition;
    blossomShown = false;
    SleepAnimator();
}

void Flower::WakeAnimator() {
    if (_Anim != nullptr) _Anim->SetEnabled(true);
}

void Flower::SleepAnimator() {
    if (_Anim == nullptr) return;
    _Anim->SetEnabled(true);
    _Anim->Play("Default");
    _Anim->ResetTrigger("Default");
    _Anim->SetEnabled(false);
}
