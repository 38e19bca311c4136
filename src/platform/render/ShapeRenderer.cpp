/*
 * Draws one shape through the canvas, the fill before the outline so that the outline lies on top.
 * Every push has its pop before the method ends, which leaves the canvas state as it was found.
 */
#include "platform/render/ShapeRenderer.h"

#include "platform/render/Canvas.h"

namespace platform {

void ShapeRenderer::Draw(Canvas& canvas) {
    canvas.PushAlpha(alpha);
    const bool outlined = outlineWidth > 0;
    switch (shape) {
        case ShapeKind::Circle:
            if (filled) canvas.FillCircle(offset, radius, fillColor);
            if (outlined) canvas.StrokeCircle(offset, radius, outlineWidth, outlineColor);
            break;
        case ShapeKind::Ellipse:
            // The size is the full width and height, so half of it gives the radii: {1, 1} becomes
            // {0.5, 0.5}.
            if (filled) canvas.FillEllipse(offset, size * 0.5f, fillColor, rotation);
            if (outlined) canvas.StrokeEllipse(offset, size * 0.5f, outlineWidth, outlineColor, rotation);
            break;
        case ShapeKind::RoundedRect:
            canvas.PushTransform(Matrix2D::TRS(offset, rotation, {1, 1}));
            if (filled) canvas.FillRoundedRect({}, size, cornerRadius, fillColor);
            if (outlined) canvas.StrokeRoundedRect({}, size, cornerRadius, outlineWidth, outlineColor);
            canvas.PopTransform();
            break;
        case ShapeKind::Polygon:
            // Only the offset is applied here: `rotation` has no effect on polygons.
            canvas.PushTransform(Matrix2D::Translate(offset));
            if (filled) canvas.FillPolygon(points, fillColor);
            if (outlined) canvas.StrokePolygon(points, outlineWidth, outlineColor);
            canvas.PopTransform();
            break;
    }
    canvas.PopAlpha();
}

}  // namespace platform
