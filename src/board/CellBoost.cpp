/*
 * Clears the boost flag as its animation state is entered, and registers the hook by name just
 * once for the whole process.
 */
#include "board/CellBoost.h"

#include <memory>
#include <mutex>

#include "platform/anim/Animator.h"

void CellBoost::OnStateEnter(platform::Animator& animator, int layer) {
    (void)layer;
    animator.SetBool("CellBoost", false);
}

void CellBoost::Register() {
    static std::once_flag registered;  // games on several threads may all ask
    std::call_once(registered, [] {
        platform::Animator::RegisterBehaviour("CellBoost", [] { return std::make_unique<CellBoost>(); });
    });
}
