/*
 * Paints shadow, fill and outline in that order, each over the last, with lengths multiplied by
 * the rectangle's accumulated scale; an empty rectangle paints nothing.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>

#include "platform/render/Canvas.h"

namespace platform::ui {

void UiImage::DrawIn(Canvas& canvas, const UiRect& r) {
    if (r.size.x <= 0 || r.size.y <= 0) return;
    const Vec2 center = r.Center();
    // Scaled first, then capped: at scale 1 a 200 by 20 element with the default 16 gets min(16,
    // 10) = 10, a pill.
    const float radius = std::min(cornerRadius * r.scale, std::min(r.size.x, r.size.y) * 0.5f);
    const auto fill = [&](Vec2 at, Vec2 size, Color c) {
        if (shape == Shape::Circle) {
            canvas.FillCircle(at, std::min(size.x, size.y) * 0.5f, c);
        } else {
            canvas.FillRoundedRect(at, size, radius, c);
        }
    };
    if (shadowOffset > 0) fill(center + Vec2{0, shadowOffset * r.scale}, r.size, shadowColor);
    fill(center, r.size, color);
    if (outlineWidth > 0) {
        const float w = outlineWidth * r.scale;
        // The path moves in by half the stroke's width: a 100 wide disc with a width of 4 strokes
        // at radius 50 - 2 = 48.
        if (shape == Shape::Circle) {
            canvas.StrokeCircle(center, std::min(r.size.x, r.size.y) * 0.5f - w * 0.5f, w, outlineColor);
        } else {
            canvas.StrokeRoundedRect(center, r.size - Vec2{w, w}, std::max(0.0f, radius - w * 0.5f), w, outlineColor);
        }
    }
}

}  // namespace platform::ui
