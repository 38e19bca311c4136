#pragma once
// Splitting simple polygons (convex or concave, either winding) into triangles.
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

// Twice the signed area would be the shoelace sum; this is the area itself, positive when the
// points run anticlockwise in a y-up frame.
float SignedArea(std::span<const Vec2> polygon);
bool IsConvex(std::span<const Vec2> polygon);

// Ear clipping: appends index triples (each index plus `base`) that cover the polygon. A
// polygon that crosses itself still gets triangles (the rest as a fan), never a hang.
void Triangulate(std::span<const Vec2> polygon, std::vector<int>& indices, int base = 0);
std::vector<int> Triangulate(std::span<const Vec2> polygon);

// Drops points that sit on their predecessor (and a last point equal to the first), which
// would give edges without a direction.
void RemoveDuplicatePoints(std::vector<Vec2>& polygon, float tolerance);

}  // namespace platform
