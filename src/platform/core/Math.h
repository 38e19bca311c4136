/*
 * Provides plain value types with arithmetic done component by component, none of them sharing
 * state. A Vec2 becomes a Vec3 implicitly with z = 0, and xy() goes back by dropping z. Affine
 * acts on Vec3 through its transform methods, whose bodies are in Math.cpp; the short helpers stay
 * inline here.
 */
#pragma once
// Small vector, colour and matrix types for positions, scales, rotations and colours.
#include <algorithm>
#include <cmath>

namespace platform {

constexpr float kPi = 3.14159265358979323846f;
// Multiply degrees by this before calling sin or cos: 90 gives about 1.5708.
constexpr float kDegToRad = kPi / 180.0f;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: a 2D point is a 3D point on z = 0
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    // Compares exactly, so vectors reached by different sums can differ in the last bit.
    // Approximately allows a tolerance, one component at a time.
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 Normalized() const {
        const float len = Length();
        // A vector too short to have a usable direction gives zero, so the result's length is not
        // guaranteed to be 1. (3, 4, 0) has length 5 and gives (0.6, 0.8, 0).
        return len > 1e-12f ? *this / len : Vec3{};
    }
    // Keeps the products apart where Dot adds them: (1, 2, 3) and (4, 5, 6) give (4, 10, 18) here
    // and 32 there.
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

struct Color {
    // A default colour is opaque white.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color Lerp(Color p, Color q, float t) {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    }
};

// t is not limited, here or in the Lerps of Vec3 and Color: from 0 to 10, t = 1.5 gives 15. Pass t
// through Clamp01 to stay between the ends.
inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline constexpr float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// The tolerance is absolute. Near 1000 neighbouring floats are about 6e-5 apart, so the default
// eps accepts only equal values there.
inline bool Approximately(float a, float b, float eps = 1e-5f) { return std::fabs(a - b) <= eps; }

// A 3 × 4 affine matrix: rotation and scale in the 3 × 3 part, translation in the last column.
struct Affine {
    // Indexed by row, then column. The default is the identity, which leaves points unchanged.
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    // Scale first, then rotate (about z, then x, then y, in degrees), then translate.
    static Affine TRS(Vec3 t, Vec3 eulerDegrees, Vec3 s);
    // The right-hand matrix is applied first, so a parent's transform goes on the left of its
    // child's.
    Affine operator*(const Affine& o) const;
    Vec3 TransformPoint(Vec3 p) const;
    Vec3 TransformVector(Vec3 v) const;
    Affine Inverse() const;
    Vec3 Translation() const { return {m[0][3], m[1][3], m[2][3]}; }
};

}  // namespace platform
