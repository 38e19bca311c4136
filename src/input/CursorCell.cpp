/*
 * Stores the cursor's state and passes it to the animator found in Awake. Without an animator the
 * flags still change and can be read, but nothing is animated.
 */
#include "input/CursorCell.h"

#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"

void CursorCell::Awake() { anim_ = gameObject()->GetComponent<platform::Animator>(); }

void CursorCell::SetShowCursor(bool show) {
    showCursor = show;
    ApplyShown();
}

void CursorCell::SetHasGamePad(bool has) {
    hasGamePad = has;
    ApplyShown();
}

void CursorCell::SetIsSwiping(bool swiping) {
    isSwiping = swiping;
    if (anim_ != nullptr) anim_->SetBool("isSwiping", swiping);
}

// Two flags feed one animator bool, so both setters come through here: shown without a gamepad
// sends false.
void CursorCell::ApplyShown() {
    if (anim_ != nullptr) anim_->SetBool("showCellCursor", Visible());
}

void CursorCell::SwipeFailed() {
    if (anim_ != nullptr) anim_->SetTrigger("SwipeFailed");
}

void CursorCell::MoveFailed() {
    if (anim_ != nullptr) anim_->SetTrigger("MoveFailed");
}

void CursorCell::CellTap() {
    if (anim_ != nullptr) anim_->SetTrigger("CellTap");
}
