#pragma once
// The record of one board cell: where its view is, which seed sits in it, its state code and
// its shuffle segment. Made by the board at set-up, one per cell, in cell-number order.
#include "platform/core/Math.h"

namespace platform {
class Transform;
}
class XManager;
class X;
class XBackground;

class GridCell {
public:
    GridCell(platform::Vec3 pos, int ro, int colum, int cn, XManager* xman);

    XManager* XManagerScript = nullptr;
    int cellNum = 0;
    platform::Vec3 cellPosition{};
    int column = 0;
    int row = 0;
    int colourX = 0;
    bool inUse = false;
    bool beenSwiped = false;
    X* _X_ = nullptr;
    int segmentNumber = 0;
    platform::Transform* background = nullptr;
    XBackground* backgroundScript = nullptr;
    int gridState = 0;
    int id = -1;
    bool isSegmented = false;

    // Books a seed into the cell (it may still be flying there): the column's next-drop cell
    // moves up and the board asks whether a shape can still be made.
    void AddX(X* theX, int col, bool wait);
    // A seed moved into the cell by gravity, a slide or a swap.
    void SwappedX(X* theX, int col);
    // Empties the cell.
    void TempReset();
    XBackground* BackgroundScript() const { return backgroundScript; }
};
