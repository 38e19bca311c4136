/*
 * Builds, combines, applies and inverts affine matrices. Points are columns on the right of the
 * matrix, so in a * b the transform b acts first. The fourth row is not stored and is taken as 0 0
 * 0 1.
 */
#include "platform/core/Math.h"

namespace platform {

Affine Affine::TRS(Vec3 t, Vec3 e, Vec3 s) {
    const float cx = std::cos(e.x * kDegToRad), sx = std::sin(e.x * kDegToRad);
    const float cy = std::cos(e.y * kDegToRad), sy = std::sin(e.y * kDegToRad);
    const float cz = std::cos(e.z * kDegToRad), sz = std::sin(e.z * kDegToRad);
    // R = Ry * Rx * Rz: z is applied first, which keeps 2D rotations (about z) simple.
    const float r[3][3] = {
        {cy * cz + sy * sx * sz, -cy * sz + sy * sx * cz, sy * cx},
        {cx * sz, cx * cz, -sx},
        {-sy * cz + cy * sx * sz, sy * sz + cy * sx * cz, cy * cx},
    };
    Affine a;
    const float sc[3] = {s.x, s.y, s.z};
    const float tr[3] = {t.x, t.y, t.z};
    for (int i = 0; i < 3; ++i) {
        // Scaling column j by axis j's scale is the same as scaling before rotating: s = (2, 1, 1)
        // doubles column 0 only.
        for (int j = 0; j < 3; ++j) a.m[i][j] = r[i][j] * sc[j];
        a.m[i][3] = tr[i];
    }
    return a;
}

Affine Affine::operator*(const Affine& o) const {
    Affine out;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            // Because of the implied last row of o, only column 3 picks up this matrix's own
            // translation. Without rotation or scale, translations of 5 and 3 along x give 8.
            float v = (j == 3) ? m[i][3] : 0.0f;
            for (int k = 0; k < 3; ++k) v += m[i][k] * o.m[k][j];
            out.m[i][j] = v;
        }
    }
    return out;
}

Vec3 Affine::TransformPoint(Vec3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves the translation out, so directions and offsets turn and scale but do not shift.
Vec3 Affine::TransformVector(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Affine Affine::Inverse() const {
    // General 3 × 3 inverse (scales may be non-uniform), then the translation.
    const float a = m[0][0], b = m[0][1], c = m[0][2];
    const float d = m[1][0], e = m[1][1], f = m[1][2];
    const float g = m[2][0], h = m[2][1], k = m[2][2];
    const float det = a * (e * k - f * h) - b * (d * k - f * g) + c * (d * h - e * g);
    Affine inv;
    // A zero scale on one axis flattens space and cannot be undone; the identity is returned
    // instead of dividing by zero.
    if (std::fabs(det) < 1e-20f) return inv;
    const float s = 1.0f / det;
    inv.m[0][0] = (e * k - f * h) * s;
    inv.m[0][1] = (c * h - b * k) * s;
    inv.m[0][2] = (b * f - c * e) * s;
    inv.m[1][0] = (f * g - d * k) * s;
    inv.m[1][1] = (a * k - c * g) * s;
    inv.m[1][2] = (c * d - a * f) * s;
    inv.m[2][0] = (d * h - e * g) * s;
    inv.m[2][1] = (b * g - a * h) * s;
    inv.m[2][2] = (a * e - b * d) * s;
    // From q = M p + t follows p = M⁻¹ q - M⁻¹ t, so the 3 × 3 part must be filled before this
    // step. A scale of 2 with translation 6 inverts to 0.5 and -3.
    const Vec3 t = inv.TransformVector(Translation());
    inv.m[0][3] = -t.x;
    inv.m[1][3] = -t.y;
    inv.m[2][3] = -t.z;
    return inv;
}

}  // namespace platform
