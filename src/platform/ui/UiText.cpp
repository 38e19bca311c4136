#include "platform/ui/UiText.h"

#include <algorithm>

#include "platform/render/Canvas.h"

namespace platform::ui {

void UiText::DrawIn(Canvas& canvas, const UiRect& r) {
    // Measuring needs the fonts, which a canvas that draws nothing (headless, perhaps on several
    // threads at once) must not touch.
    if (text.empty() || !canvas.drawsPixels()) return;
    float size = fontSize * r.scale;
    const auto measureAt = [&](float at) {
        return [this, at](const std::string& s) { return Canvas::MeasureText(s, at, font).x; };
    };
    std::vector<std::string> lines = wrap ? WrapLines(text, r.size.x, measureAt(size)) : std::vector<std::string>{text};
    const float lineStep = 1.15f;
    // Smaller until every line fits the box's height (and, unwrapped, its width).
    for (int tries = 0; shrinkToFit && tries < 12 && size > 6; ++tries) {
        const bool tooTall = static_cast<float>(lines.size()) * size * lineStep > r.size.y;
        // A word longer than the box stands out of it even when wrapped.
        const bool tooWide = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return Canvas::MeasureText(line, size, font).x > r.size.x;
        });
        if (!tooTall && !tooWide) break;
        size *= 0.9f;
        if (wrap) lines = WrapLines(text, r.size.x, measureAt(size));
    }
    const float h = HorizontalAnchor(align), v = VerticalAnchor(align);
    const float block = static_cast<float>(lines.size()) * size * lineStep;
    const float x = r.min.x + r.size.x * h;
    float y = r.min.y + (r.size.y - block) * v + size * lineStep * 0.5f;
    const TextAlign lineAlign = h == 0   ? TextAlign::MiddleLeft
                                : h == 1 ? TextAlign::MiddleRight
                                         : TextAlign::MiddleCenter;
    for (const std::string& line : lines) {
        canvas.DrawText(line, {x, y}, size, color, lineAlign, font);
        y += size * lineStep;
    }
}

}  // namespace platform::ui
