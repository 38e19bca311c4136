/*
 * Computes noise at a point by finding the tetrahedron around it and adding up what its four
 * corners contribute. SimplexNoise3 skews the point to find its cell, compares the offsets to
 * choose the corners, hashes each corner to a gradient through Perm and has Corner weigh it.
 * Nothing is stored between calls, so equal inputs give equal results on any thread.
 */
#include "platform/core/SimplexNoise.h"

#include <array>
#include <cmath>

namespace platform {
namespace {

// The order of the entries decides which gradient a lattice corner gets; changing it changes the
// noise at the same coordinates.
constexpr std::array<unsigned char, 256> kPermutation{
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The twelve edge midpoints of a cube.
constexpr int kGradients[12][3] = {{1, 1, 0},  {-1, 1, 0},  {1, -1, 0}, {-1, -1, 0}, {1, 0, 1},  {-1, 0, 1},
                                   {1, 0, -1}, {-1, 0, -1}, {0, 1, 1},  {0, -1, 1},  {0, 1, -1}, {0, -1, -1}};

// The permutation repeated once, so a sum of three indices below 256 never wraps.
int Perm(int i) { return kPermutation[static_cast<std::size_t>(i & 255)]; }

// A plain cast rounds toward zero and would put -0.2 in cell 0; it belongs in cell -1.
int Floor(double v) { return static_cast<int>(std::floor(v)); }

double Corner(int gradient, double x, double y, double z) {
    // What is left of 0.6 after the squared distance. Past that radius the corner adds nothing,
    // and the fourth power below makes it fade out smoothly: t = 0.5 weighs 0.0625.
    double t = 0.6 - x * x - y * y - z * z;
    if (t < 0) return 0;
    t *= t;
    const int* g = kGradients[gradient];
    return t * t * (g[0] * x + g[1] * y + g[2] * z);
}

}  // namespace

double SimplexNoise3(double x, double y, double z) {
    constexpr double kSkew = 1.0 / 3.0, kUnskew = 1.0 / 6.0;
    // Skewing adds a third of the coordinate sum to each axis, which turns the cells into unit
    // cubes that floor can find. (0.5, 0.4, 0.3) has s = 0.4 and becomes (0.9, 0.8, 0.7), in cell
    // (0, 0, 0).
    const double s = (x + y + z) * kSkew;
    const int i = Floor(x + s), j = Floor(y + s), k = Floor(z + s);
    // Moves the cell's corner back to unskewed space, so x0, y0 and z0 are true offsets from it.
    // Cell (1, 0, 0) has t = 1/6 and its corner at (5/6, -1/6, -1/6).
    const double t = (i + j + k) * kUnskew;
    const double x0 = x - (i - t), y0 = y - (j - t), z0 = z - (k - t);
    // Which of the six tetrahedra of the skewed cube holds the point.
    int i1, j1, k1, i2, j2, k2;
    // The corners lead from (0, 0, 0) to (1, 1, 1) one axis at a time, the axis with the largest
    // offset first. Offsets (0.5, 0.4, 0.3) go through (1, 0, 0) and then (1, 1, 0).
    if (x0 >= y0) {
        if (y0 >= z0) {
            i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
        } else if (x0 >= z0) {
            i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 0, k2 = 1;
        } else {
            i1 = 0, j1 = 0, k1 = 1, i2 = 1, j2 = 0, k2 = 1;
        }
    } else {
        if (y0 < z0) {
            i1 = 0, j1 = 0, k1 = 1, i2 = 0, j2 = 1, k2 = 1;
        } else if (x0 < z0) {
            i1 = 0, j1 = 1, k1 = 0, i2 = 0, j2 = 1, k2 = 1;
        } else {
            i1 = 0, j1 = 1, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
        }
    }
    // The mask makes negative cells usable, -1 becoming 255, and repeats the gradients every 256
    // cells along each axis.
    const int ii = i & 255, jj = j & 255, kk = k & 255;
    const auto gradient = [&](int di, int dj, int dk) { return Perm(ii + di + Perm(jj + dj + Perm(kk + dk))) % 12; };
    // Each step along an axis takes 1 off that offset, and unskewing gives 1/6 back to all three.
    // After one, two and three steps that is 1/6, 2/6 and 3/6, so the last corner's x offset is x0
    // - 0.5.
    const double sum =
        Corner(gradient(0, 0, 0), x0, y0, z0) +
        Corner(gradient(i1, j1, k1), x0 - i1 + kUnskew, y0 - j1 + kUnskew, z0 - k1 + kUnskew) +
        Corner(gradient(i2, j2, k2), x0 - i2 + 2 * kUnskew, y0 - j2 + 2 * kUnskew, z0 - k2 + 2 * kUnskew) +
        Corner(gradient(1, 1, 1), x0 - 1 + 3 * kUnskew, y0 - 1 + 3 * kUnskew, z0 - 1 + 3 * kUnskew);
    return 32.0 * sum;
}

}  // namespace platform
