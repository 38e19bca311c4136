#pragma once
// Where an interface element sits on its screen canvas: anchors (fractions of the parent's rectangle,
// 0,0 top left), a pivot (a fraction of its own rectangle), an offset from the anchor point and a
// size added to the anchors' span. The object's local scale scales the element about its pivot,
// and everything under it with it. Canvas units; the canvas turns them into pixels.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform::ui {

struct UiRect {
    Vec2 min;  // top left
    Vec2 size;
    float scale = 1;  // the scale every ancestor and the element itself applied

    Vec2 max() const { return min + size; }
    Vec2 Center() const { return min + size * 0.5f; }
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    // Anchored to one point of the parent with a fixed size.
    void SetFixed(Vec2 anchor, Vec2 size, Vec2 offset = {});
    // Filling the parent, inset by `inset` on every side.
    void SetStretch(float inset = 0);

    // The element's rectangle in canvas units, through every parent up to the canvas.
    UiRect Resolve() const;
    // The rectangle inside a given parent rectangle.
    UiRect ResolveIn(const UiRect& parent) const;
};

}  // namespace platform::ui
