/*
 * Places a highlight where its cell is drawn, or at the cell's recorded position while it has no
 * background. Showing it on null hides it and leaves it where it was.
 */
#include "round/tutorial/TutorialCellHighlight.h"

#include "board/GridCell.h"
#include "platform/scene/GameObject.h"

platform::Vec3 TutorialCellHighlight::ViewPositionOf(const GridCell* target) {
    if (target == nullptr) return {};
    return target->background != nullptr ? target->background->position() : target->cellPosition;
}

void TutorialCellHighlight::ShowOn(GridCell* target) {
    cell = target;
    shown = target != nullptr;
    if (shown) transform().SetPosition(ViewPositionOf(target));
}

void TutorialCellHighlight::Hide() {
    cell = nullptr;
    shown = false;
}
