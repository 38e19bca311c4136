/*
 * Maps requests to show, hide or finish the hand onto animator parameters, keeping the showing
 * flag up to date even when there is no animator.
 */
#include "round/tutorial/UITutorial.h"

#include "platform/anim/Animator.h"

bool UITutorial::Swiping() const { return _Anim != nullptr && _Anim->GetBool("swiping"); }

void UITutorial::ShowHandTap() {
    showing = true;
    if (_Anim == nullptr) return;
    _Anim->SetBool("swiping", false);
    _Anim->SetBool("Showing", true);
}

void UITutorial::ShowHandSwipe() {
    showing = true;
    if (_Anim == nullptr) return;
    _Anim->SetBool("swiping", true);
    _Anim->SetBool("Showing", true);
}

void UITutorial::Hidehand() {
    if (!showing) return;
    showing = false;
    if (_Anim != nullptr) _Anim->SetBool("Showing", false);
}

// Exit is triggered even if the hand was already hidden.
void UITutorial::HandFinished() {
    Hidehand();
    if (_Anim != nullptr) _Anim->SetTrigger("Exit");
}
