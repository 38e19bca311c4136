/*
 * Stores the number to show and starts a short routine that turns it into an animator trigger.
 * Both routines read Progress only when they fire, not when they are started.
 */
#include "progress/UIGuideProgress.h"

#include <string>

#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"

void UIGuideProgress::Awake() {
    if (_Anim == nullptr) _Anim = gameObject()->GetComponent<platform::Animator>();
}

platform::Animator* UIGuideProgress::Anim() { return _Anim; }

void UIGuideProgress::InitAnim(int n) {
    Progress = n;
    StartRoutine(DelayedShow(3.5f));
}

void UIGuideProgress::SetProgressAnim(int n) {
    Progress = n;
    // A guide that is inactive just keeps the number, and no routine is started for it.
    if (gameObject()->activeInHierarchy()) StartRoutine(DelayedShow(1.0f));
}

void UIGuideProgress::SetBetweenLevelsAnim(int n) {
    Progress = n;
    if (Anim() != nullptr) Anim()->SetBool("isWorlds", true);
    StartRoutine(BetweenLevels());
}

void UIGuideProgress::DoFadeAnim(bool fadeIn) {
    // Recorded even without an animator, so it tells what was asked for, not what is visible.
    fadedIn = fadeIn;
    if (Anim() != nullptr) Anim()->SetTrigger(fadeIn ? "fadeIn" : "fadeOut");
}

platform::Routine UIGuideProgress::DelayedShow(float delay) {
    if (Anim() != nullptr) Anim()->SetTrigger("g0");
    co_await platform::Seconds{0.2f};
    DoFadeAnim(true);
    co_await platform::Seconds{delay};
    if (Anim() != nullptr) {
        Anim()->SetBool("isWorlds", true);
        // Fires 0.2 s plus the delay after the start, so 1.2 s for SetProgressAnim. If Progress
        // goes from 3 to 4 during that wait, this sets "s4".
        Anim()->SetTrigger("s" + std::to_string(Progress));
    }
}

platform::Routine UIGuideProgress::BetweenLevels() {
    co_await platform::Seconds{0.1f};
    // The number at the time of the trigger: a later call may have moved it on.
    if (Anim() != nullptr) Anim()->SetTrigger("gp" + std::to_string(Progress));
}
