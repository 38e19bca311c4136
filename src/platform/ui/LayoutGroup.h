#pragma once
// Places the active children of an element (each with a rectangle) one after another: a list
// down or across, or a grid of a fixed number of columns, with padding and spacing. Children are
// given the cell's size across the list (a list) or the whole cell (a grid). Laid out after every
// frame while enabled, and at once with LayoutNow.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform::ui {

class ListLayout : public Component {
public:
    bool vertical = true;
    float spacing = 12;
    float padding = 0;
    float childSize = 64;  // along the list

    void LayoutNow();

protected:
    void LateUpdate() override { LayoutNow(); }
};

class GridLayout : public Component {
public:
    int columns = 2;
    Vec2 cellSize{100, 100};
    Vec2 spacing{12, 12};

    void LayoutNow();

protected:
    void LateUpdate() override { LayoutNow(); }
};

}  // namespace platform::ui
