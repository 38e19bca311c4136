/*
 * Keeps a cell's seed, use flag and colour in step, and passes each change on to the cell's
 * background view if it has one. The record is updated before the view is told.
 */
#include "board/GridCell.h"

#include "board/X.h"
#include "board/XBackground.h"
#include "board/XManager.h"

GridCell::GridCell(platform::Vec3 pos, int ro, int colum, int cn, XManager* xman)
    : XManagerScript(xman), cellNum(cn), cellPosition(pos), column(colum), row(ro) {}

void GridCell::AddX(X* theX, int col, bool wait) {
    _X_ = theX;
    inUse = true;
    colourX = col;
    // Only a newly booked seed reports to the manager; SwappedX does not.
    if (XManagerScript) XManagerScript->RemoveCell(this);
    if (backgroundScript) {
        backgroundScript->AddXTasks();
        if (wait) backgroundScript->ChangeColour();
    }
}

void GridCell::SwappedX(X* theX, int col) {
    _X_ = theX;
    inUse = true;
    beenSwiped = false;
    colourX = col;
    if (backgroundScript) {
        backgroundScript->AddXTasks();
        backgroundScript->ChangeColour();
    }
}

void GridCell::TempReset() {
    // Remembered because the view is told which seed left after the pointer is cleared.
    const X* leaving = _X_;
    _X_ = nullptr;
    inUse = false;
    beenSwiped = false;
    if (backgroundScript) {
        backgroundScript->SeedLeft(leaving);
        backgroundScript->ChangeColour();
    }
}
