/*
 * Strokes a polyline with a colour for each point, its own or one blended by distance along the
 * line.
 */
#include "platform/render/LineRenderer.h"

#include "platform/render/Canvas.h"

namespace platform {

std::vector<Color> LineRenderer::PointColors() const {
    if (colors.size() == points.size()) return colors;
    std::vector<Color> out;
    out.reserve(points.size());
    float total = 0;
    for (std::size_t i = 1; i < points.size(); ++i) total += (points[i] - points[i - 1]).Length();
    float along = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) along += (points[i] - points[i - 1]).Length();
        // Points at 0, 1 and 4 along a line get 0, 0.25 and 1 of the blend. When the points all
        // coincide, the length is 0 and each takes the start colour.
        out.push_back(Color::Lerp(startColor, endColor, total > 0 ? along / total : 0));
    }
    return out;
}

void LineRenderer::Draw(Canvas& canvas) {
    if (points.empty()) return;
    canvas.PushAlpha(alpha);
    if (useWorldSpace) canvas.PushWorldSpace();
    const std::vector<Color> pointColors = PointColors();
    canvas.StrokePolyline(points, width, pointColors, loop);
    if (useWorldSpace) canvas.PopTransform();
    canvas.PopAlpha();
}

}  // namespace platform
