/*
 * Turns ellipses and rounded rectangles into points in screen space, appended to the caller's
 * vector without clearing it. The radius is first measured through the transform, so the number of
 * segments follows the size on the screen. Points are then worked out in local units and mapped
 * one by one.
 */
#include "platform/render/ShapeOutlines.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The longest screen length of a local radius through this map.
float ScreenRadius(const Matrix2D& m, Vec2 radii) {
    const float rx = m.ApplyVector({radii.x, 0}).Length();
    const float ry = m.ApplyVector({0, radii.y}).Length();
    return std::max(rx, ry);
}

// Includes both ends, so it appends `segments` + 1 points.
void AppendArc(std::vector<Vec2>& out, const Matrix2D& m, Vec2 center, Vec2 radii, float from, float to, int segments) {
    for (int i = 0; i <= segments; ++i) {
        const float angle = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back(m.Apply({center.x + std::cos(angle) * radii.x, center.y + std::sin(angle) * radii.y}));
    }
}

}  // namespace

int CircleSegments(float radiusPixels) {
    // A chord of a circle of radius r over angle 2π/n misses it by about r·π²/(2n²).
    const float n = kPi * std::sqrt(2.0f * std::max(radiusPixels, 0.0f));
    // A radius of 50 pixels gives n = 31.4, so 32 segments; beyond about 3,320 pixels the cap of
    // 256 takes over.
    return std::clamp(static_cast<int>(std::ceil(n)), 8, 256);
}

void AppendEllipse(std::vector<Vec2>& out, const Matrix2D& toScreen, Vec2 center, Vec2 radii) {
    const int segments = CircleSegments(ScreenRadius(toScreen, radii));
    // Stops one step before the full turn, so the first point is not repeated.
    for (int i = 0; i < segments; ++i) {
        const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back(toScreen.Apply({center.x + std::cos(angle) * radii.x, center.y + std::sin(angle) * radii.y}));
    }
}

void AppendRoundedRect(std::vector<Vec2>& out, const Matrix2D& toScreen, Vec2 center, Vec2 size, float cornerRadius) {
    const Vec2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    // Size {4, 2} with radius 5 gives r = 1 and inner {1, 0}: the short sides vanish, and the arcs
    // meeting there repeat a point.
    const float r = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
    const Vec2 inner{half.x - r, half.y - r};
    if (r <= 0) {
        out.push_back(toScreen.Apply({center.x - half.x, center.y - half.y}));
        out.push_back(toScreen.Apply({center.x + half.x, center.y - half.y}));
        out.push_back(toScreen.Apply({center.x + half.x, center.y + half.y}));
        out.push_back(toScreen.Apply({center.x - half.x, center.y + half.y}));
        return;
    }
    const int quarter = std::max(2, CircleSegments(ScreenRadius(toScreen, {r, r})) / 4);
    const Vec2 corners[4] = {{inner.x, -inner.y}, {inner.x, inner.y}, {-inner.x, inner.y}, {-inner.x, -inner.y}};
    for (int k = 0; k < 4; ++k) {
        // Each quarter starts at the angle where the last ended, in step with the order of
        // `corners`; the straight sides are the gaps between arcs.
        const float from = -kPi / 2 + static_cast<float>(k) * kPi / 2;
        AppendArc(out, toScreen, center + corners[k], {r, r}, from, from + kPi / 2, quarter);
    }
}

}  // namespace platform
