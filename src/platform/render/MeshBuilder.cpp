#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/render/ShapeOutlines.h"
#include "platform/render/Triangulation.h"

namespace platform {

namespace {

Color Transparent(Color c) { return {c.r, c.g, c.b, 0}; }

Vec2 Normalized(Vec2 v) {
    const float len = v.Length();
    return len > 1e-12f ? v / len : Vec2{};
}

float Perimeter(std::span<const Vec2> outline) {
    float sum = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) sum += (outline[(i + 1) % outline.size()] - outline[i]).Length();
    return sum;
}

}  // namespace

void MeshBuilder::Clear() {
    vertices_.clear();
    indices_.clear();
}

int MeshBuilder::AddVertex(Vec2 position, Color color) {
    vertices_.push_back({position, color});
    return static_cast<int>(vertices_.size()) - 1;
}

int MeshBuilder::AddFeatheredRing(std::span<const Vec2> outline, std::span<const Color> colors) {
    const int n = static_cast<int>(outline.size());
    // Outward is to the right of each edge for an anticlockwise outline (in the numbers' own
    // sense), to the left otherwise.
    const float side = SignedArea(outline) >= 0 ? 1.0f : -1.0f;
    // Half the fade lies inside the outline, half outside; a shape thinner than the fade keeps
    // its inset small so the inset corners cannot cross over.
    const float area = std::fabs(SignedArea(outline));
    const float perimeter = Perimeter(outline);
    const float inset = std::min(kFeather * 0.5f, perimeter > 0 ? 0.5f * area / perimeter : 0.0f);
    const float outset = kFeather - inset;

    const int first = static_cast<int>(vertices_.size());
    scratch_.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const Vec2 prev = outline[static_cast<std::size_t>((i + n - 1) % n)];
        const Vec2 here = outline[static_cast<std::size_t>(i)];
        const Vec2 next = outline[static_cast<std::size_t>((i + 1) % n)];
        const Vec2 e0 = Normalized(here - prev), e1 = Normalized(next - here);
        const Vec2 n0{e0.y * side, -e0.x * side}, n1{e1.y * side, -e1.x * side};
        Vec2 miter = Normalized(n0 + n1);
        const float cosHalf = miter.x * n0.x + miter.y * n0.y;
        // Sharp corners would throw the ring far out: the miter stays within three fades.
        if (miter == Vec2{}) miter = n0;
        const float stretch = cosHalf > 1.0f / 3.0f ? 1.0f / cosHalf : 3.0f;
        scratch_[static_cast<std::size_t>(i)] = miter * stretch;
    }
    for (int i = 0; i < n; ++i) {
        const Color c = colors[colors.size() == 1 ? 0 : static_cast<std::size_t>(i)];
        AddVertex(outline[static_cast<std::size_t>(i)] - scratch_[static_cast<std::size_t>(i)] * inset, c);
    }
    for (int i = 0; i < n; ++i) {
        const Color c = colors[colors.size() == 1 ? 0 : static_cast<std::size_t>(i)];
        AddVertex(outline[static_cast<std::size_t>(i)] + scratch_[static_cast<std::size_t>(i)] * outset, Transparent(c));
    }
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const int in0 = first + i, in1 = first + j, out0 = first + n + i, out1 = first + n + j;
        indices_.insert(indices_.end(), {in0, out0, out1, in0, out1, in1});
    }
    return first;
}

void MeshBuilder::FillOutline(std::span<const Vec2> outline, std::span<const int> triangles, Color color) {
    const int n = static_cast<int>(outline.size());
    if (n < 3) return;
    const Color single[1] = {color};
    const int first = AddFeatheredRing(outline, single);
    if (triangles.empty()) {
        for (int i = 1; i + 1 < n; ++i) indices_.insert(indices_.end(), {first, first + i, first + i + 1});
    } else {
        for (int index : triangles) indices_.push_back(first + index);
    }
}

void MeshBuilder::FillRadial(Vec2 center, std::span<const Vec2> outline, Color centerColor, Color edgeColor) {
    const int n = static_cast<int>(outline.size());
    if (n < 3) return;
    const Color single[1] = {edgeColor};
    const int first = AddFeatheredRing(outline, single);
    const int middle = AddVertex(center, centerColor);
    for (int i = 0; i < n; ++i) indices_.insert(indices_.end(), {middle, first + i, first + (i + 1) % n});
}

void MeshBuilder::AddTriangles(std::span<const Vertex> vertices, std::span<const int> indices) {
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    const int count = static_cast<int>(vertices.size());
    for (int index : indices) {
        if (index >= 0 && index < count) indices_.push_back(base + index);
    }
    // A broken last triple is dropped rather than drawn with a missing corner.
    indices_.resize(indices_.size() - (indices_.size() % 3));
}

void MeshBuilder::StrokeSegment(Vec2 a, Vec2 b, Color ca, Color cb, float coreHalf) {
    const Vec2 dir = Normalized(b - a);
    if (dir == Vec2{}) return;
    const Vec2 normal{-dir.y, dir.x};
    const float outerHalf = coreHalf + kFeather;
    const int base = static_cast<int>(vertices_.size());
    for (const auto& [p, c] : {std::pair{a, ca}, std::pair{b, cb}}) {
        AddVertex(p + normal * outerHalf, Transparent(c));
        AddVertex(p + normal * coreHalf, c);
        AddVertex(p - normal * coreHalf, c);
        AddVertex(p - normal * outerHalf, Transparent(c));
    }
    // Three bands across the line: fade, core, fade.
    for (int k = 0; k < 3; ++k) {
        const int a0 = base + k, a1 = base + k + 1, b0 = base + 4 + k, b1 = base + 4 + k + 1;
        indices_.insert(indices_.end(), {a0, b0, b1, a0, b1, a1});
    }
}

void MeshBuilder::Disc(Vec2 center, float radius, Color color) {
    discOutline_.clear();
    AppendEllipse(discOutline_, Matrix2D{}, center, {radius, radius});
    FillOutline(discOutline_, {}, color);
}

void MeshBuilder::StrokePolyline(std::span<const Vec2> points, std::span<const Color> colors, float width,
                                 bool closed) {
    const std::size_t n = points.size();
    if (n == 0 || colors.empty()) return;
    auto colorAt = [&](std::size_t i) { return colors[colors.size() == 1 ? 0 : std::min(i, colors.size() - 1)]; };
    // A line thinner than a pixel is drawn a pixel wide and fainter, which reads the same.
    float fade = 1;
    if (width < 1) {
        fade = std::max(width, 0.0f);
        width = 1;
    }
    auto faded = [&](Color c) { return Color{c.r, c.g, c.b, c.a * fade}; };
    const float half = width * 0.5f;
    const float coreHalf = std::max(half - kFeather * 0.5f, 0.0f);

    const std::size_t segments = closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const std::size_t j = (i + 1) % n;
        StrokeSegment(points[i], points[j], faded(colorAt(i)), faded(colorAt(j)), coreHalf);
    }
    // Round corners and ends; a line of one point is a dot.
    if (half >= 1.0f || n == 1) {
        for (std::size_t i = 0; i < n; ++i) Disc(points[i], half, faded(colorAt(i)));
    }
}

}  // namespace platform
