#pragma once
// Builds screen-space triangles with soft edges: every filled outline gets a thin ring of
// vertices outside it that fades to transparent, which is how the edges are anti-aliased
// without multisampling.
#include <span>
#include <vector>

#include "platform/render/Vertex.h"

namespace platform {

class MeshBuilder {
public:
    // Across how many pixels an edge fades out.
    static constexpr float kFeather = 1.0f;
    // A line's corner turning more than this (cosine of half the turn, about 30 degrees) is
    // rounded; gentler ones, like the steps of a curve, just meet.
    static constexpr float kRoundCornerCos = 0.966f;

    // A filled outline (either winding, no repeated points); `triangles` index into it and
    // cover its inside. Empty triangles mean the outline is convex: a fan covers it.
    void FillOutline(std::span<const Vec2> outline, std::span<const int> triangles, Color color);
    // A convex outline coloured from `centerColor` at `center` to `edgeColor` at the outline.
    void FillRadial(Vec2 center, std::span<const Vec2> outline, Color centerColor, Color edgeColor);
    // A line through the points, `width` pixels wide, one colour per point (or one for all),
    // round at both ends unless closed back to its start. Corners are round, or mitred
    // (sharp) for the outlines of shapes.
    void StrokePolyline(std::span<const Vec2> points, std::span<const Color> colors, float width, bool closed,
                        bool roundCorners = true);
    // Triangles as given: no soft edges.
    void AddTriangles(std::span<const Vertex> vertices, std::span<const int> indices);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    bool empty() const { return indices_.empty(); }
    void Clear();

private:
    int AddVertex(Vec2 position, Color color);
    // The inset and outset corners of an outline, and the fading ring between them. Returns the
    // index of the first inset corner (the inset corners follow in order).
    int AddFeatheredRing(std::span<const Vec2> outline, std::span<const Color> colors);
    void Disc(Vec2 center, float radius, Color color);

    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Vec2> scratch_;  // the ring's corner offsets
    std::vector<Vec2> discOutline_;
    std::vector<Vec2> keptPoints_;
    std::vector<Color> keptColors_;
    std::vector<std::size_t> roundCorners_;
};

}  // namespace platform
