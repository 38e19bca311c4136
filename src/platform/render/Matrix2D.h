#pragma once
// A 2 × 3 affine map of the plane: how the canvas carries a shape's own coordinates to screen
// pixels. The camera looks straight along +z, so dropping z is the orthographic projection.
#include <cmath>

#include "platform/core/Math.h"

namespace platform {

struct Matrix2D {
    // x' = a·x + b·y + tx, y' = c·x + d·y + ty
    float a = 1, b = 0, tx = 0;
    float c = 0, d = 1, ty = 0;

    static Matrix2D Translate(Vec2 t) { return {1, 0, t.x, 0, 1, t.y}; }
    static Matrix2D Scale(Vec2 s) { return {s.x, 0, 0, 0, s.y, 0}; }
    static Matrix2D Rotate(float degrees) {
        const float cs = std::cos(degrees * kDegToRad), sn = std::sin(degrees * kDegToRad);
        return {cs, -sn, 0, sn, cs, 0};
    }
    // Scale first, then rotate, then translate: the order of a scene transform.
    static Matrix2D TRS(Vec2 t, float degrees, Vec2 s) { return Translate(t) * Rotate(degrees) * Scale(s); }
    // The x and y rows of a scene transform's matrix (its z column falls away).
    static Matrix2D FromAffine(const Affine& m) {
        return {m.m[0][0], m.m[0][1], m.m[0][3], m.m[1][0], m.m[1][1], m.m[1][3]};
    }

    Matrix2D operator*(const Matrix2D& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d, a * o.tx + b * o.ty + tx,
                c * o.a + d * o.c, c * o.b + d * o.d, c * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    // How many screen pixels one unit becomes, on average over directions.
    float MeanScale() const { return std::sqrt(std::fabs(Determinant())); }
};

}  // namespace platform
