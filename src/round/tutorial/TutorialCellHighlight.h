#pragma once
// One highlight of the tutorial: it sits on a board cell the current step points at (a cell of
// the placement to trace, or a free cell of the column to throw into) and is hidden otherwise.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class GridCell;

class TutorialCellHighlight : public platform::Component {
public:
    GridCell* cell = nullptr;
    bool shown = false;
    int order = 0;  // its place along the placement, from 0

    void ShowOn(GridCell* target);
    void Hide();

    // Where a cell's view is drawn (its record's place before it has a view).
    static platform::Vec3 ViewPositionOf(const GridCell* target);
};
