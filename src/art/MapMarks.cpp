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

void LockHalf(Canvas& canvas, float side, float size) {
    // One half of the body, split down the middle, keyhole included.
    const float w = size * 0.38f, h = size * 0.52f;
    canvas.FillRoundedRect({side * w * 0.5f, 0}, {w, h}, size * 0.06f, kLockBody);
    canvas.FillRoundedRect({side * w * 0.5f, h * 0.38f}, {w, h * 0.12f}, size * 0.03f, Lighter(kLockBody, 0.35f));
    canvas.FillEllipse({side * size * 0.02f, size * 0.04f}, {size * 0.04f, size * 0.06f}, kLockDark);
}

}  // namespace

void DrawLock(Canvas& canvas, Vec2 centre, float size, float breakT) {
    const bool breaking = breakT >= 0;
    const float t = breaking ? platform::Clamp01(breakT) : 0;
    const float apart = breaking ? std::max(0.0f, (t - 0.3f) / 0.7f) : 0;
    canvas.PushAlpha(1 - apart * apart);
    canvas.PushTransform(Matrix2D::Translate(centre + Vec2{0, -size * 0.1f}));
    // Before it breaks it shakes.
    const float shake = breaking && t < 0.3f ? std::sin(t * 90) * size * 0.04f : 0;
    canvas.FillEllipse({0, -size * 0.33f}, {size * 0.32f, size * 0.06f}, {0.05f, 0.02f, 0.1f, 0.3f});
    // The shackle springs up and off.
    const Vec2 lift{shake, size * (0.12f + 0.9f * apart)};
    std::array<Vec2, 11> arc;
    for (std::size_t i = 0; i < arc.size(); ++i) {
        // Straight legs into the body, a round top above it.
        const float a = kPi * static_cast<float>(i) / static_cast<float>(arc.size() - 1);
        arc[i] = lift + Vec2{std::cos(a) * size * 0.22f, std::sin(a) * size * 0.34f};
    }
    const Vec2 legs[2][2] = {{arc.front() - Vec2{0, size * 0.1f}, arc.front()},
                             {arc.back(), arc.back() - Vec2{0, size * 0.1f}}};
    canvas.StrokePolyline(arc, size * 0.12f, kLockDark);
    for (const auto& leg : legs) canvas.StrokePolyline(leg, size * 0.12f, kLockDark);
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 fall{side * size * 0.5f * apart + shake, -size * 0.6f * apart * apart};
        canvas.PushTransform(Matrix2D::Translate(fall) * Matrix2D::Rotate(side * -50.0f * apart));
        LockHalf(canvas, side, size);
        canvas.PopTransform();
    }
    if (apart > 0) {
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
    canvas.FillCircle(at + Vec2{radius * 0.28f, radius * 0.18f}, radius * 0.48f, style.panel);
}

void DrawPointer(Canvas& canvas, Vec2 tip, Vec2 direction, float length, Color colour) {
    const Vec2 side{-direction.y, direction.x};
    const Vec2 base = tip - direction * length;
    const Vec2 head[3] = {tip, base + side * (length * 0.55f), base - side * (length * 0.55f)};
    canvas.FillPolygon(head, colour);
    const Vec2 stem[2] = {base + direction * (length * 0.2f), base - direction * (length * 0.6f)};
    canvas.StrokePolyline(stem, length * 0.38f, colour);
}

}  // namespace art
