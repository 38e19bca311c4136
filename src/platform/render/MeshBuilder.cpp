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
        AddVertex(outline[static_cast<std::size_t>(i)] + scratch_[static_cast<std::size_t>(i)] * outset,
                  Transparent(c));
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

void MeshBuilder::Disc(Vec2 center, float radius, Color color) {
    discOutline_.clear();
    AppendEllipse(discOutline_, Matrix2D{}, center, {radius, radius});
    FillOutline(discOutline_, {}, color);
}

void MeshBuilder::StrokePolyline(std::span<const Vec2> points, std::span<const Color> colors, float width, bool closed,
                                 bool roundCorners) {
    if (points.empty() || colors.empty()) return;
    auto colorAt = [&](std::size_t i) { return colors[colors.size() == 1 ? 0 : std::min(i, colors.size() - 1)]; };
    // A line thinner than a pixel is drawn a pixel wide and fainter, which reads the same.
    float fade = 1;
    if (width < 1) {
        fade = std::max(width, 0.0f);
        width = 1;
    }
    const float half = width * 0.5f;
    const float coreHalf = std::max(half - kFeather * 0.5f, 0.0f);
    const float outerHalf = coreHalf + kFeather;

    // Points on top of their predecessor give no direction: skip them.
    keptPoints_.clear();
    keptColors_.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!keptPoints_.empty() && (points[i] - keptPoints_.back()).Length() <= 1e-3f) continue;
        keptPoints_.push_back(points[i]);
        const Color c = colorAt(i);
        keptColors_.push_back({c.r, c.g, c.b, c.a * fade});
    }
    if (closed && keptPoints_.size() > 2 && (keptPoints_.back() - keptPoints_.front()).Length() <= 1e-3f) {
        keptPoints_.pop_back();
        keptColors_.pop_back();
    }
    const std::size_t n = keptPoints_.size();
    if (n == 1) {
        Disc(keptPoints_[0], std::max(half, 0.5f), keptColors_[0]);
        return;
    }
    if (closed && n < 3) closed = false;

    // Four vertices across the line at every point (fade, core, core, fade), set out along the
    // corner's miter so neighbouring segments meet without gaps.
    const int first = static_cast<int>(vertices_.size());
    roundCorners_.clear();
    for (std::size_t i = 0; i < n; ++i) {
        const bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
        const Vec2 here = keptPoints_[i];
        const Vec2 in = hasPrev ? Normalized(here - keptPoints_[(i + n - 1) % n]) : Vec2{};
        const Vec2 out = hasNext ? Normalized(keptPoints_[(i + 1) % n] - here) : Vec2{};
        const Vec2 nIn{-in.y, in.x}, nOut{-out.y, out.x};
        Vec2 miter = Normalized(hasPrev && hasNext ? nIn + nOut : (hasPrev ? nIn : nOut));
        if (miter == Vec2{}) miter = hasPrev ? nIn : nOut;  // the line turns straight back
        const float cosHalf = hasPrev && hasNext ? miter.x * nIn.x + miter.y * nIn.y : 1.0f;
        // Beyond a gentle bend a round corner gets a dot; a sharp corner too once its miter
        // would reach past twice the line's width.
        if (cosHalf < (roundCorners ? kRoundCornerCos : 0.5f)) roundCorners_.push_back(i);
        const Vec2 offset = miter * (1.0f / std::max(cosHalf, 0.5f));
        const Color c = keptColors_[i];
        AddVertex(here + offset * outerHalf, Transparent(c));
        AddVertex(here + offset * coreHalf, c);
        AddVertex(here - offset * coreHalf, c);
        AddVertex(here - offset * outerHalf, Transparent(c));
    }
    const std::size_t segments = closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const int a = first + static_cast<int>(i) * 4, b = first + static_cast<int>((i + 1) % n) * 4;
        for (int k = 0; k < 3; ++k) {
            indices_.insert(indices_.end(), {a + k, b + k, b + k + 1, a + k, b + k + 1, a + k + 1});
        }
    }
    if (half < 1.0f) return;  // a hairline needs no rounding
    if (!closed) {
        roundCorners_.push_back(0);
        roundCorners_.push_back(n - 1);
    }
    for (std::size_t i : roundCorners_) Disc(keptPoints_[i], half, keptColors_[i]);
}

}  // namespace platform
