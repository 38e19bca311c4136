/*
 * Records the prompt's two states and mirrors each to the animator if one is set.
 */
#include "round/tutorial/TutControllerBtn.h"

#include "platform/anim/Animator.h"

void TutControllerBtn::Show(bool value) {
    show = value;
    if (Animator != nullptr) Animator->SetBool("show", value);
}

void TutControllerBtn::Idle(bool value) {
    idle = value;
    if (Animator != nullptr) Animator->SetBool("idle", value);
}
