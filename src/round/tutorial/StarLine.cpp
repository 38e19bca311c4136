/*
 * Stores whether the line shows and passes it on to the animator when there is one.
 */
#include "round/tutorial/StarLine.h"

#include "platform/anim/Animator.h"

namespace GamePlay::Shape_Interaction {

void StarLine::SetShowLine(bool show) {
    showLine = show;
    if (lineAnim != nullptr) lineAnim->SetBool("show", show);
}

}  // namespace GamePlay::Shape_Interaction
