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

    // A filled outline (either winding, no repeated points); `triangles` index into it and
    // cover its inside. Empty triangles mean the outline is convex: a fan covers it.
    void FillOutline(std::span<const Vec2> outline, std::span<const int> triangles, Color color);
    // A convex outline coloured from `centerColor` at `center` to `edgeColor` at the outline.
    void FillRadial(Vec2 center, std::span<const Vec2> outline, Color centerColor, Color edgeColor);
    // A line through the points, `width` pixels wide, one colour per point, round at every
    // corner and at both ends (or closed back to its start).
    void StrokePolyline(std::span<const Vec2> points, std::span<const Color> colors, float width, bool closed);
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
    void StrokeSegment(Vec2 a, Vec2 b, Color ca, Color cb, float coreHalf);
    void Disc(Vec2 center, float radius, Color color);

    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Vec2> scratch_;      // the ring's corner offsets
    std::vector<Vec2> discOutline_;
};

}  // namespace platform
