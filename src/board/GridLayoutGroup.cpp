/*
 * Counts the children that take part, works out the bottom left corner from that count, then
 * places them row by row.
 */
#include "board/GridLayoutGroup.h"

#include "platform/scene/GameObject.h"

void GridLayoutGroup::LayoutNow() {
    // A count of zero or less falls back to one per row, which avoids dividing by zero.
    const int perRow = constraintCount > 0 ? constraintCount : 1;
    int count = 0;
    for (platform::GameObject* child : gameObject()->children()) {
        if (child->destroyPending() || (onlyTag && !child->CompareTag("XB"))) continue;
        ++count;
    }
    // Rounds up: 8 children at 6 per row give (8 + 5) / 6 = 2 rows.
    const int rows = (count + perRow - 1) / perRow;
    const float pitchX = cellSize.x + spacing.x, pitchY = cellSize.y + spacing.y;
    // The grid is centred on the container, the first child at the bottom left.
    const platform::Vec3 origin = startPosition - platform::Vec3{(static_cast<float>(perRow) - 1) * pitchX * 0.5f,
                                                                 (static_cast<float>(rows) - 1) * pitchY * 0.5f, 0};
    int i = 0;
    for (platform::GameObject* child : gameObject()->children()) {
        // Has to be the same test as in the counting pass, or the grid would be off centre.
        if (child->destroyPending() || (onlyTag && !child->CompareTag("XB"))) continue;
        const int column = i % perRow, row = i / perRow;
        child->transform().localPosition =
            origin + platform::Vec3{static_cast<float>(column) * pitchX, static_cast<float>(row) * pitchY, 0};
        ++i;
    }
}
