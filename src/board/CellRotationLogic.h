#pragma once
// The rotation logic of a cell view; it only keeps its cell.
#include "platform/scene/Component.h"

class GridCell;

class CellRotationLogic : public platform::Component {
public:
    GridCell* cell = nullptr;
    void MStart(GridCell* gridCell) { cell = gridCell; }
};
