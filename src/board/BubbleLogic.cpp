/*
 * Moves a bubble through its life: it is shown and animated, glides to a new parent, pops, and is
 * put back where it began. Awake records the home parent and position that Reset restores, so it
 * has to run before the object is moved.
 */
#include "board/BubbleLogic.h"

#include "board/BoardParticles.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

void BubbleLogic::Awake() {
    defaultParent = gameObject()->parent();
    defaultLocalPos = transform().localPosition;
    if (!_Anim) _Anim = gameObject()->GetComponent<platform::Animator>();
    if (!_bubblePS) _bubblePS = gameObject()->GetComponent<BoardParticles>();
    if (_Anim) _Anim->SetEnabled(false);
}

void BubbleLogic::IsInABubble(bool inBubble) {
    if (inBubble) gameObject()->SetActive(true);
    if (_Anim) {
        _Anim->SetEnabled(inBubble);
        if (inBubble) _Anim->SetBool("InBubble", true);
    }
}

void BubbleLogic::FloatToTarget(platform::GameObject* newParent, float timeToFloat, float delay) {
    if (newParent) gameObject()->SetParent(newParent, true);
    // Ends an earlier flight first, so two tweens never pull on the same position.
    platform::Tween::Cancel(tweenId_);
    // Local zero is the new parent's origin, which is why the parent is changed before the tween
    // starts.
    tweenId_ = platform::Tween::MoveLocal(gameObject(), {0, 0, 0}, timeToFloat)
                   .SetDelay(delay)
                   .SetEase(platform::Ease::InOutQuart)
                   .Id();
    if (_Anim) _Anim->SetTrigger("floatingToTarget");
}

void BubbleLogic::PopBubble() {
    if (_Anim) {
        _Anim->SetTrigger("pop");
        _Anim->SetBool("InBubble", false);
    }
    if (_bubblePS) _bubblePS->Play();
}

void BubbleLogic::Reset() {
    // The animator is returned to its default state before it is switched off, so the next use
    // does not begin in an old pose.
    if (_Anim && _Anim->enabled()) {
        _Anim->SetBool("InBubble", false);
        _Anim->Play("Default");
        _Anim->SetEnabled(false);
    }
    platform::Tween::Cancel(tweenId_);
    gameObject()->SetActive(false);
    // The parent comes first, because the local position below is measured from it.
    if (defaultParent) gameObject()->SetParent(defaultParent, false);
    transform().localScale = {1, 1, 1};
    transform().localPosition = defaultLocalPos;
}
