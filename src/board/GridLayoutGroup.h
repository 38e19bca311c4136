#pragma once
// Lays out the cell container's children on a grid: the first child at the bottom left, a
// fixed number per row, rows upwards, the whole grid centred on startPosition. It places them
// after every frame while enabled.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class GridLayoutGroup : public platform::Component {
public:
    int constraintCount = 6;  // children per row
    platform::Vec2 cellSize{1.0f, 1.0f};
    platform::Vec2 spacing{0.0f, 0.0f};
    platform::Vec3 startPosition{};  // local position of the centre of the grid
    bool onlyTag = true;             // lay out only children tagged "XB"

    void LayoutNow();

protected:
    void LateUpdate() override { LayoutNow(); }
};
