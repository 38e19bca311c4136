/*
 * Copies the gradient for a colour number into current; 1 to 3 have their own, and other numbers,
 * negative ones included, give red.
 */
#include "round/LineColours.h"

void LineColours::MStart() {
    pointCount = 2;
    sortingLayer = "Line";
}

void LineColours::ChangeCol(int col) { current = GetLineCol(col); }

const LineColours::Gradient& LineColours::GetLineCol(int col) const {
    switch (col) {
        case 1: return blueLineColour;
        case 2: return purpleLineColour;
        case 3: return turquiseLineColour;
        default: return redLineColour;
    }
}
