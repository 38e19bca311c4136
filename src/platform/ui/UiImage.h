#pragma once
// A soft rounded panel, pill or disc filling its element: a fill, an optional outline and a
// soft shadow below it.
#include "platform/ui/UiGraphic.h"

namespace platform::ui {

class UiImage : public UiGraphic {
public:
    enum class Shape { RoundedRect, Circle };
    Shape shape = Shape::RoundedRect;
    float cornerRadius = 16;  // canvas units; clamped to half the shorter side
    float outlineWidth = 0;
    Color outlineColor{1, 1, 1, 0.6f};
    float shadowOffset = 0;  // canvas units down; 0 for none
    Color shadowColor{0.05f, 0.02f, 0.12f, 0.35f};

protected:
    void DrawIn(Canvas& canvas, const UiRect& rect) override;
};

}  // namespace platform::ui
