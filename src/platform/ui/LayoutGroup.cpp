/*
 * Writes anchors, pivot, offset and size into the children's rectangles, which turn them into
 * places on screen when they are resolved. Both layouts take the children in the parent's order
 * and overwrite these fields on each run, so values set by hand on a laid-out child do not last.
 */
#include "platform/ui/LayoutGroup.h"

#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {
namespace {

// Inactive children and those without a rectangle are left out entirely, so they leave no gap.
std::vector<RectTransform*> LaidOutChildren(const GameObject* parent) {
    std::vector<RectTransform*> found;
    for (GameObject* child : parent->children()) {
        if (!child->activeSelf()) continue;
        if (auto* rect = child->GetComponent<RectTransform>()) found.push_back(rect);
    }
    return found;
}

}  // namespace

void ListLayout::LayoutNow() {
    float at = padding;
    for (RectTransform* rect : LaidOutChildren(gameObject())) {
        if (vertical) {
            rect->anchorMin = {0, 0};
            rect->anchorMax = {1, 0};
            rect->pivot = {0.5f, 0};
            rect->anchoredPosition = {0, at};
            // The anchors span the parent's full width, so this delta is taken off it: padding 10
            // in a width of 300 leaves 280, centred by the pivot.
            rect->sizeDelta = {-2 * padding, childSize};
        } else {
            rect->anchorMin = {0, 0};
            rect->anchorMax = {0, 1};
            rect->pivot = {0, 0.5f};
            rect->anchoredPosition = {at, 0};
            rect->sizeDelta = {childSize, -2 * padding};
        }
        at += childSize + spacing;
    }
}

void GridLayout::LayoutNow() {
    const auto children = LaidOutChildren(gameObject());
    const int perRow = columns < 1 ? 1 : columns;
    // Rounds up, so a part-filled last row counts: 5 children in 2 columns give (5 + 1) / 2 = 3
    // rows.
    const int rows = (static_cast<int>(children.size()) + perRow - 1) / perRow;
    const float width = static_cast<float>(perRow) * cellSize.x + static_cast<float>(perRow - 1) * spacing.x;
    const float height = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    // The grid is centred in its element, filled row by row from the top left.
    for (int i = 0; i < static_cast<int>(children.size()); ++i) {
        RectTransform* rect = children[static_cast<std::size_t>(i)];
        const int row = i / perRow;
        const float column = static_cast<float>(i % perRow);
        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
        rect->pivot = {0, 0};
        rect->sizeDelta = cellSize;
        // With 2 columns of 100 and spacing 12 the width is 212, so the columns start at -106 and
        // 6 from the centre.
        rect->anchoredPosition = {-width * 0.5f + column * (cellSize.x + spacing.x),
                                  -height * 0.5f + static_cast<float>(row) * (cellSize.y + spacing.y)};
    }
}

}  // namespace platform::ui
