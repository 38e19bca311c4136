/*
 * Measures and draws a text through Canvas; the pushed alpha is popped again, so later drawing is
 * unaffected.
 */
#include "platform/render/TextRenderer.h"

#include "platform/render/Canvas.h"

namespace platform {

Vec2 TextRenderer::Measure() const { return Canvas::MeasureText(text, size, font); }

void TextRenderer::Draw(Canvas& canvas) {
    canvas.PushAlpha(alpha);
    canvas.DrawText(text, offset, size, color, alignment, font);
    canvas.PopAlpha();
}

}  // namespace platform
