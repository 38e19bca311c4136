/*
 * Checks Triangulate() by geometry, not by an expected list of indices, so any valid way of
 * cutting a polygon passes. Triangles must keep the polygon's winding and their areas must add up
 * to its area. The other tests cover convexity, input that is no simple polygon, and the clearing
 * away of repeated points.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/Triangulation.h"

using namespace platform;

namespace {

// Half the cross product of two edges: positive for anticlockwise corners, negative for clockwise.
// The corners (0, 0), (1, 0), (0, 1) give 0.5.
float TriangleArea(Vec2 a, Vec2 b, Vec2 c) { return ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f; }

struct Shape {
    std::string name;
    std::vector<Vec2> points;
};

// Points are listed anticlockwise, which the winding test relies on for its labels. The convexity
// test takes the first two by index, so the square and the L must stay in front.
std::vector<Shape> Shapes() {
    std::vector<Vec2> star;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart alternate between the tips and the notches, giving five
        // inward corners.
        const float r = i % 2 == 0 ? 2.0f : 0.8f;
        const float a = static_cast<float>(i) * kPi / 5;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"L", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {"U", {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {"comb", {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {"star", star},
        {"arrow with a straight run", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {3, 1}, {1, 3}, {-1, 1}, {0, 1}}},
    };
}

TEST(TriangulationTest, CoversSimplePolygonsExactlyInEitherWinding) {
    // Taken by value because the second pass reverses the points.
    for (Shape shape : Shapes()) {
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(shape.name + (pass == 0 ? " anticlockwise" : " clockwise"));
            const std::vector<int> indices = Triangulate(shape.points);
            ASSERT_EQ(indices.size() % 3, 0u);
            // A simple polygon of n points needs at most n - 2 triangles. Fewer are accepted,
            // since the middle point of a straight run adds no area.
            EXPECT_LE(indices.size() / 3, shape.points.size() - 2);
            float covered = 0;
            for (std::size_t i = 0; i < indices.size(); i += 3) {
                const float area = TriangleArea(shape.points[static_cast<std::size_t>(indices[i])],
                                                shape.points[static_cast<std::size_t>(indices[i + 1])],
                                                shape.points[static_cast<std::size_t>(indices[i + 2])]);
                // Every triangle keeps the polygon's winding: none folds back over another.
                EXPECT_GE(area * SignedArea(shape.points), 0.0f);
                covered += std::fabs(area);
            }
            // With no triangle turned over, a gap would make the sum too small and an overlap
            // would make it too large.
            EXPECT_NEAR(covered, std::fabs(SignedArea(shape.points)), 1e-4f);
            std::reverse(shape.points.begin(), shape.points.end());
        }
    }
}

TEST(TriangulationTest, ConvexityAndDegenerateInput) {
    EXPECT_TRUE(IsConvex(Shapes()[0].points));
    EXPECT_FALSE(IsConvex(Shapes()[1].points));
    // Two points enclose nothing, so the answer is an empty list.
    EXPECT_TRUE(Triangulate(std::vector<Vec2>{{0, 0}, {1, 1}}).empty());
    // A bow tie crosses itself: it still gets triangles and the call returns.
    const std::vector<int> bowTie = Triangulate(std::vector<Vec2>{{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    EXPECT_EQ(bowTie.size() % 3, 0u);
    EXPECT_FALSE(bowTie.empty());
}

TEST(TriangulationTest, RemovesRepeatedPointsAndTheClosingRepeat) {
    std::vector<Vec2> outline{{0, 0}, {0, 0}, {1, 0}, {1, 1.00001f}, {1, 1}, {0, 0.000001f}};
    RemoveDuplicatePoints(outline, 1e-3f);
    // The earlier point of a close pair is the one kept: (1, 1.00001) stays and (1, 1) goes. The
    // last point goes because it lies within the tolerance of the first.
    EXPECT_EQ(outline, (std::vector<Vec2>{{0, 0}, {1, 0}, {1, 1.00001f}}));
}

}  // namespace
