#include "board/CellBoost.h"

#include <memory>

#include "platform/anim/Animator.h"

void CellBoost::OnStateEnter(platform::Animator& animator, int layer) {
    (void)layer;
    animator.SetBool("CellBoost", false);
}

void CellBoost::Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    platform::Animator::RegisterBehaviour("CellBoost", [] { return std::make_unique<CellBoost>(); });
}
