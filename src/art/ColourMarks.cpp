/*
 * Chooses the body colour for a colour number and paints the mark that tells the four numbers
 * apart by shape alone. A mark is built from plain canvas shapes around one centre, over a light
 * disc that has to be painted first. Nothing is kept between calls.
 */
#include "art/ColourMarks.h"

#include <algorithm>
#include <cmath>

#include "art/ArtPaint.h"
#include "art/ArtStyle.h"

namespace art {

namespace {

// The four marks, drawn in `ink` inside a unit of `s`.
void Drop(Canvas& canvas, Vec2 c, float s, Color ink) {
    canvas.FillCircle({c.x, c.y - s * 0.22f}, s * 0.42f, ink);
    const Vec2 tip[3] = {
        {c.x - s * 0.38f, c.y - s * 0.05f}, {c.x + s * 0.38f, c.y - s * 0.05f}, {c.x, c.y + s * 0.62f}};
    canvas.FillPolygon(tip, ink);
}

// The first point stands straight up at 90 degrees and the others follow every 72; each inner
// corner lies 36 degrees after its point.
void Star(Canvas& canvas, Vec2 c, float s, Color ink) {
    // Five points as five triangles over a pentagon, so no concave polygon is needed.
    Vec2 inner[5], outer[5];
    for (int i = 0; i < 5; ++i) {
        const float a = platform::kPi * (0.5f + 0.4f * static_cast<float>(i));
        outer[i] = {c.x + std::cos(a) * s * 0.62f, c.y + std::sin(a) * s * 0.62f};
        const float b = a + platform::kPi * 0.2f;
        inner[i] = {c.x + std::cos(b) * s * 0.26f, c.y + std::sin(b) * s * 0.26f};
    }
    canvas.FillPolygon(inner, ink);
    for (int i = 0; i < 5; ++i) {
        // Point i stands between inner corners i - 1 and i. Adding 4 instead of subtracting 1
        // keeps the index from going negative: point 0 uses corners 4 and 0.
        const Vec2 point[3] = {inner[(i + 4) % 5], outer[i], inner[i]};
        canvas.FillPolygon(point, ink);
    }
}

void Moon(Canvas& canvas, Vec2 c, float s, Color ink, Color disc) {
    canvas.FillCircle(c, s * 0.52f, ink);
    // The crescent is what this second circle leaves of the first, so `disc` must match the colour
    // behind the mark.
    canvas.FillCircle({c.x + s * 0.26f, c.y + s * 0.16f}, s * 0.44f, disc);
}

void Leaf(Canvas& canvas, Vec2 c, float s, Color ink) {
    canvas.FillEllipse(c, {s * 0.6f, s * 0.3f}, ink, 45);
    const Vec2 stem[2] = {{c.x - s * 0.5f, c.y - s * 0.5f}, {c.x - s * 0.2f, c.y - s * 0.2f}};
    canvas.StrokePolyline(stem, s * 0.14f, ink);
}

}  // namespace

// Only the fallback index is clamped; the palette is asked with the number as given.
platform::Color SeedColour(const ColourSight& sight, int colour) {
    return sight.PaletteColour(colour).value_or(
        ArtStyle::Get().seed[static_cast<std::size_t>(std::clamp(colour, 0, 3))]);
}

void DrawColourMark(Canvas& canvas, int colour, Vec2 centre, float radius) {
    const Color disc{1, 0.98f, 0.95f, 0.96f};
    const Color ink{0.14f, 0.09f, 0.24f, 1};
    canvas.FillCircle(centre, radius * 1.12f, Faded(ink, 0.55f));
    canvas.FillCircle(centre, radius, disc);
    const float s = radius * 1.3f;
    switch (std::clamp(colour, 0, 3)) {
        case 0: Drop(canvas, centre, s, ink); break;
        case 1: Star(canvas, centre, s, ink); break;
        case 2: Moon(canvas, centre, s, ink, disc); break;
        default: Leaf(canvas, centre, s, ink); break;
    }
}

}  // namespace art
