/*
 * Builds the flower from circles alone, sized by the shorter side of the rectangle, so a wide or
 * tall one leaves it round and centred.
 */
#include "ui/FlowerIcon.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Canvas.h"

void FlowerIcon::DrawIn(platform::Canvas& canvas, const platform::ui::UiRect& rect) {
    const platform::Vec2 c = rect.Center();
    const float r = std::min(rect.size.x, rect.size.y) * 0.5f;
    if (r <= 0) return;
    constexpr int kPetals = 5;
    // Reach plus petal is 0.92 of r, which keeps the petals inside: a 100 by 60 rectangle gives r
    // 30, petals of 10.8 set 16.8 out.
    const float petal = r * 0.36f, reach = r * 0.56f;
    for (int i = 0; i < kPetals; ++i) {
        const float a = (-90.0f + 360.0f * static_cast<float>(i) / kPetals) * platform::kDegToRad;
        const platform::Vec2 at = c + platform::Vec2{std::cos(a), std::sin(a)} * reach;
        if (earned) {
            canvas.FillCircle(at, petal, color);
            canvas.FillCircle(at + platform::Vec2{-petal * 0.25f, -petal * 0.25f}, petal * 0.45f, {1, 1, 1, 0.25f});
        } else {
            canvas.StrokeCircle(at, petal, r * 0.05f, {1, 1, 1, 0.35f});
        }
    }
    // Drawn after the petals, as the golden heart covers their inner ends.
    if (earned) {
        canvas.FillCircle(c, r * 0.30f, {1.0f, 0.84f, 0.38f, 1});
        canvas.FillCircle(c + platform::Vec2{-r * 0.07f, -r * 0.07f}, r * 0.12f, {1, 0.95f, 0.75f, 1});
    } else {
        canvas.StrokeCircle(c, r * 0.28f, r * 0.05f, {1, 1, 1, 0.35f});
    }
}
