/*
 * Shows and hides an arrow through its animator and times its colour changes with one tween. Show
 * and Hide share tweenId_ and cancel it first, so a colour change left over from the last call
 * cannot land on the new state.
 */
#include "round/tutorial/ArrowPointer.h"

#include "platform/anim/Animator.h"
#include "platform/tween/Tween.h"

namespace {
constexpr float kWhiteAfter = 2.2f;
constexpr float kWhiteOver = 1.2f;
constexpr float kHiddenColourAfter = 0.3f;
}  // namespace

void ArrowPointer::CancelTween() {
    platform::Tween::Cancel(tweenId_);
    tweenId_ = 0;
}

void ArrowPointer::Show(platform::Color col, bool showDiff) {
    colour = col;
    imageColour = col;
    if (_Anim != nullptr) _Anim->SetBool("ShowArrow", true);
    CancelTween();
    if (!showDiff) return;
    // Red, green and blue go to white while alpha stays. The change ends 3.4 seconds after Show:
    // 2.2 of pause and 1.2 of fade.
    tweenId_ = platform::Tween::ColorTo(gameObject(), col, {1, 1, 1, col.a}, kWhiteOver,
                                        [this](platform::Color c) { imageColour = c; })
                   .SetDelay(kWhiteAfter)
                   .Id();
}

void ArrowPointer::Hide(platform::Color col) {
    CancelTween();
    if (_Anim != nullptr) _Anim->SetBool("ShowArrow", false);
    colour = col;
    // The colour changes once the arrow has faded, so the fade keeps the colour it showed.
    tweenId_ = platform::Tween::Value(gameObject(), 0, 1, kHiddenColourAfter, nullptr)
                   .OnComplete([this] { imageColour = colour; })
                   .Id();
}
