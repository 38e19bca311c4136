#include "platform/render/Triangulation.h"

#include <cmath>
#include <utility>

namespace platform {

namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Inside or on the edge of the anticlockwise triangle abc.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

float SignedArea(std::span<const Vec2> polygon) {
    float sum = 0;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 p = polygon[i], q = polygon[(i + 1) % n];
        sum += p.x * q.y - q.x * p.y;
    }
    return sum * 0.5f;
}

bool IsConvex(std::span<const Vec2> polygon) {
    const std::size_t n = polygon.size();
    if (n < 4) return true;
    int sign = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float turn = Cross(polygon[i], polygon[(i + 1) % n], polygon[(i + 2) % n]);
        if (std::fabs(turn) < 1e-9f) continue;
        const int s = turn > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

void Triangulate(std::span<const Vec2> polygon, std::vector<int>& indices, int base) {
    const int n = static_cast<int>(polygon.size());
    if (n < 3) return;
    // Work anticlockwise: an ear is then a left turn with no other corner inside it.
    std::vector<int> ring(static_cast<std::size_t>(n));
    const bool anticlockwise = SignedArea(polygon) >= 0;
    for (int i = 0; i < n; ++i) ring[static_cast<std::size_t>(i)] = anticlockwise ? i : n - 1 - i;

    auto at = [&](int k) { return polygon[static_cast<std::size_t>(ring[static_cast<std::size_t>(k)])]; };
    // Triangles keep the polygon's own winding.
    auto emit = [&](int p, int q, int r) {
        if (!anticlockwise) std::swap(p, r);
        indices.push_back(base + ring[static_cast<std::size_t>(p)]);
        indices.push_back(base + ring[static_cast<std::size_t>(q)]);
        indices.push_back(base + ring[static_cast<std::size_t>(r)]);
    };

    int i = 0;
    int misses = 0;  // corners tried since the last ear: a full round without one means no ear is left
    while (ring.size() > 3) {
        const int m = static_cast<int>(ring.size());
        if (misses > m) break;
        i %= m;
        const int prev = (i + m - 1) % m, next = (i + 1) % m;
        const Vec2 a = at(prev), b = at(i), c = at(next);
        const float turn = Cross(a, b, c);
        bool ear = turn > 0;
        if (std::fabs(turn) <= 1e-12f) {
            // A corner on a straight edge covers nothing: drop it without a triangle.
            ring.erase(ring.begin() + i);
            misses = 0;
            continue;
        }
        for (int k = 0; ear && k < m; ++k) {
            if (k == prev || k == i || k == next) continue;
            const Vec2 p = at(k);
            if (p == a || p == b || p == c) continue;
            if (InTriangle(p, a, b, c)) ear = false;
        }
        if (!ear) {
            ++i;
            ++misses;
            continue;
        }
        emit(prev, i, next);
        ring.erase(ring.begin() + i);
        misses = 0;
        if (i > 0) --i;  // the corner before the ear may have become one
    }
    // Three corners left, or a self-crossing rest: a fan closes it.
    for (int k = 1; k + 1 < static_cast<int>(ring.size()); ++k) emit(0, k, k + 1);
}

std::vector<int> Triangulate(std::span<const Vec2> polygon) {
    std::vector<int> indices;
    Triangulate(polygon, indices);
    return indices;
}

void RemoveDuplicatePoints(std::vector<Vec2>& polygon, float tolerance) {
    if (polygon.empty()) return;
    std::size_t kept = 1;
    for (std::size_t i = 1; i < polygon.size(); ++i) {
        if ((polygon[i] - polygon[kept - 1]).Length() > tolerance) polygon[kept++] = polygon[i];
    }
    polygon.resize(kept);
    while (polygon.size() > 1 && (polygon.back() - polygon.front()).Length() <= tolerance) polygon.pop_back();
}

}  // namespace platform
