#include "platform/ui/UiText.h"

#include <algorithm>
#include <string_view>

#include "platform/render/Canvas.h"
#include "platform/ui/TextScale.h"

namespace platform::ui {

float UiText::ScaledFontSize() const {
    // Looked up, not made: drawing must not add a system to the world it draws.
    const TextScale* scale = world().Find<TextScale>();
    return scale != nullptr ? fontSize * scale->factor : fontSize;
}

void UiText::DrawIn(Canvas& canvas, const UiRect& r) {
    // Measuring needs the fonts, which a canvas that draws nothing (headless, perhaps on several
    // threads at once) must not touch.
    if (text.empty() || !canvas.drawsPixels()) return;
    float size = ScaledFontSize() * r.scale;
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

namespace platform::ui::cjk {

char32_t NextCodePoint(const std::string& text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra <= 0 || at + static_cast<std::size_t>(extra) >= text.size()) {
        ++at;
        return lead;
    }
    char32_t c = lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) c = (c << 6) | (byte(at + static_cast<std::size_t>(i)) & 0x3F);
    at += static_cast<std::size_t>(extra) + 1;
    return c;
}

bool IsIdeographic(char32_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x3000 && c <= 0x303F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool ClosesPhrase(char32_t c) {
    static constexpr std::u32string_view kClosing = U"，。、；：？！）」』》〉】〕”’…·%,.;:?!)]}％～";
    return kClosing.find(c) != std::u32string_view::npos;
}

bool OpensPhrase(char32_t c) {
    static constexpr std::u32string_view kOpening = U"（「『《〈【〔“‘([{";
    return kOpening.find(c) != std::u32string_view::npos;
}

}  // namespace platform::ui::cjk
