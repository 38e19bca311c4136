#pragma once
// Outlines of the round shapes as point lists, fine enough for their size on the screen.
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Matrix2D.h"

namespace platform {

// Segments for a full turn of this radius in pixels, so the chords stay within a quarter pixel.
int CircleSegments(float radiusPixels);

// Appends the ellipse's outline, anticlockwise, mapped through `toScreen`.
void AppendEllipse(std::vector<Vec2>& out, const Matrix2D& toScreen, Vec2 center, Vec2 radii);

// Appends a rectangle with rounded corners (radius clamped to half the shorter side),
// anticlockwise, mapped through `toScreen`.
void AppendRoundedRect(std::vector<Vec2>& out, const Matrix2D& toScreen, Vec2 center, Vec2 size, float cornerRadius);

}  // namespace platform
