/*
 * Holds four fixed gradients and the one in use, which starts as red and changes through
 * ChangeCol.
 */
#pragma once
// The swipe line's colour gradients, one per seed colour.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class LineColours : public platform::Component {
public:
    // In the gradients below both ends share one colour and alpha drops from 1 to 0.2, so the line
    // fades along its length.
    struct Gradient {
        platform::Color from;
        platform::Color to;
    };
    Gradient redLineColour{{0.93f, 0.33f, 0.36f, 1}, {0.93f, 0.33f, 0.36f, 0.2f}};
    Gradient blueLineColour{{0.31f, 0.55f, 0.95f, 1}, {0.31f, 0.55f, 0.95f, 0.2f}};
    Gradient purpleLineColour{{0.66f, 0.38f, 0.88f, 1}, {0.66f, 0.38f, 0.88f, 0.2f}};
    Gradient turquiseLineColour{{0.24f, 0.82f, 0.78f, 1}, {0.24f, 0.82f, 0.78f, 0.2f}};
    Gradient current = redLineColour;
    int pointCount = 0;
    const char* sortingLayer = "";

    void MStart();
    void ChangeCol(int col);
    const Gradient& GetLineCol(int col) const;

protected:
    void Start() override { MStart(); }
};
