/*
 * Paints the map's small marks from the caller's position, size and time, keeping no state between
 * calls. Shapes are laid from back to front, so the order of the fills matters: shadows and glows
 * come first and details last. Measurements are fractions of the size, radius or length given, so
 * a mark scales as a whole. The lock alone has phases, and it switches from one body to two halves
 * as it comes apart.
 */
#include "art/MapMarks.h"

#include <array>
#include <cmath>

#include "art/ArtStyle.h"

namespace art {

using platform::kPi;
using platform::Matrix2D;

namespace {

const Color kLockBody{0.78f, 0.74f, 0.86f, 1};
const Color kLockDark{0.36f, 0.32f, 0.46f, 1};

// One half of the body, split down the middle (`side` -1 the left, 1 the right).
void LockHalf(Canvas& canvas, float side, float size) {
    // Half the width of LockBody, centred half of that to one side, so at the moment of the split
    // the two halves cover the same outline as the whole body.
    const float w = size * 0.32f, h = size * 0.5f;
    canvas.FillRoundedRect({side * w * 0.5f, 0}, {w, h}, size * 0.07f, kLockBody);
    canvas.FillRoundedRect({side * w * 0.5f, h * 0.32f}, {w * 0.8f, h * 0.1f}, size * 0.03f, Lighter(kLockBody, 0.35f));
}

// The whole body with its keyhole.
void LockBody(Canvas& canvas, float size) {
    const float w = size * 0.64f, h = size * 0.5f;
    canvas.FillRoundedRect({0, 0}, {w, h}, size * 0.08f, kLockBody);
    canvas.FillRoundedRect({0, h * 0.32f}, {w * 0.85f, h * 0.1f}, size * 0.03f, Lighter(kLockBody, 0.35f));
    canvas.FillCircle({0, size * 0.04f}, size * 0.065f, kLockDark);
    const Vec2 slot[3] = {{-size * 0.04f, size * 0.02f}, {size * 0.04f, size * 0.02f}, {0, -size * 0.13f}};
    canvas.FillPolygon(slot, kLockDark);
}

}  // namespace

void DrawLock(Canvas& canvas, Vec2 centre, float size, float breakT) {
    const bool breaking = breakT >= 0;
    const float t = breaking ? platform::Clamp01(breakT) : 0;
    // The first 0.3 of the break is only shaking; the rest is stretched to 0..1. A breakT of 0.65
    // gives 0.5, which leaves the lock at 0.75 opacity, and at 1 it has faded out entirely.
    const float apart = breaking ? std::max(0.0f, (t - 0.3f) / 0.7f) : 0;
    canvas.PushAlpha(1 - apart * apart);
    canvas.PushTransform(Matrix2D::Translate(centre + Vec2{0, -size * 0.1f}));
    // Before it breaks it shakes.
    const float shake = breaking && t < 0.3f ? std::sin(t * 90) * size * 0.04f : 0;
    canvas.FillEllipse({0, -size * 0.33f}, {size * 0.32f, size * 0.06f}, {0.05f, 0.02f, 0.1f, 0.3f});
    // The shackle: two legs into the body and a round top, springing up and off as it breaks.
    const Vec2 lift{shake, size * (0.22f + 0.9f * apart)};
    std::array<Vec2, 13> shackle;
    // The right leg comes first because the arc starts at angle 0, on the right. The 11 points
    // between the legs run from 0 to pi, ending above the left leg.
    shackle.front() = lift + Vec2{size * 0.2f, -size * 0.2f};
    shackle.back() = lift + Vec2{-size * 0.2f, -size * 0.2f};
    for (std::size_t i = 1; i + 1 < shackle.size(); ++i) {
        const float a = kPi * static_cast<float>(i - 1) / static_cast<float>(shackle.size() - 3);
        shackle[i] = lift + Vec2{std::cos(a) * size * 0.2f, std::sin(a) * size * 0.2f};
    }
    canvas.StrokePolyline(shackle, size * 0.11f, kLockDark);
    if (apart <= 0) {
        canvas.PushTransform(Matrix2D::Translate({shake, 0}));
        LockBody(canvas, size);
        canvas.PopTransform();
    } else {
        // The body splits and its halves fall away, shards flying.
        for (float side : {-1.0f, 1.0f}) {
            // Sideways travel grows evenly while the drop grows with the square, so the halves
            // part first and then fall faster.
            const Vec2 fall{side * size * 0.5f * apart, -size * 0.6f * apart * apart};
            canvas.PushTransform(Matrix2D::Translate(fall) * Matrix2D::Rotate(side * -50.0f * apart));
            LockHalf(canvas, side, size);
            canvas.PopTransform();
        }
        for (int i = 0; i < 8; ++i) {
            const float a = 2 * kPi * (static_cast<float>(i) + Scatter(i, 57)) / 8;
            const Vec2 at{std::cos(a) * size * 1.2f * apart, std::sin(a) * size * 1.2f * apart};
            DrawSparkle(canvas, at, size * 0.3f * (1 - apart), ArtStyle::Get().starLight);
        }
    }
    canvas.PopTransform();
    canvas.PopAlpha();
}

void DrawCompletedMark(Canvas& canvas, Vec2 centre, float radius) {
    const ArtStyle& style = ArtStyle::Get();
    canvas.FillCircle(centre + Vec2{0, -radius * 0.12f}, radius, {0.1f, 0.05f, 0.15f, 0.3f});
    canvas.FillCircle(centre, radius, style.gold);
    canvas.FillCircle(centre + Vec2{-radius * 0.25f, radius * 0.3f}, radius * 0.35f, Faded({1, 1, 1, 1}, 0.35f));
    const Vec2 tick[3] = {centre + Vec2{-radius * 0.45f, 0}, centre + Vec2{-radius * 0.1f, -radius * 0.35f},
                          centre + Vec2{radius * 0.5f, radius * 0.35f}};
    canvas.StrokePolyline(tick, radius * 0.22f, Darker(style.gold, 0.55f));
}

void DrawDreamMark(Canvas& canvas, Vec2 centre, float radius, float time) {
    const ArtStyle& style = ArtStyle::Get();
    const Vec2 at = centre + Vec2{0, radius * 0.15f * std::sin(time * 2.0f)};
    DrawGlow(canvas, at, radius * 2.2f, Faded(style.skyGlow, 4));
    canvas.FillCircle(at, radius, Faded(style.panel, 0.9f));
    canvas.StrokeCircle(at, radius, radius * 0.12f, style.panelEdge);
    canvas.FillCircle(at, radius * 0.55f, style.starLight);
    // Covers the upper right of the bright disc in the panel's colour, leaving a crescent at the
    // lower left. It reaches about 0.81 radii from the centre, so it stays clear of the rim.
    canvas.FillCircle(at + Vec2{radius * 0.28f, radius * 0.18f}, radius * 0.48f, style.panel);
}

void DrawPointer(Canvas& canvas, Vec2 tip, Vec2 direction, float length, Color colour) {
    // Perpendicular to the direction and as long as it, so a direction that is not a unit vector
    // would stretch the whole arrow.
    const Vec2 side{-direction.y, direction.x};
    const Vec2 base = tip - direction * length;
    const Vec2 head[3] = {tip, base + side * (length * 0.55f), base - side * (length * 0.55f)};
    canvas.FillPolygon(head, colour);
    // `length` measures the head alone. The stem starts inside the head, so no seam shows, and
    // ends 1.6 lengths behind the tip.
    const Vec2 stem[2] = {base + direction * (length * 0.2f), base - direction * (length * 0.6f)};
    canvas.StrokePolyline(stem, length * 0.38f, colour);
}

}  // namespace art
