#pragma once
// The cell view's boost hook: entering its animation state clears the view's "CellBoost" flag,
// so a capture of the cell afterwards does not pop the boost again.
#include "platform/anim/StateBehaviour.h"

class CellBoost : public platform::StateBehaviour {
public:
    void OnStateEnter(platform::Animator& animator, int layer) override;
    // Makes the hook known to animators by its name, "CellBoost" (once is enough).
    static void Register();
};
