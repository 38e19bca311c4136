#pragma once
// Three-dimensional simplex noise as Stefan Gustavson describes it: the space is skewed into
// tetrahedra, each of the four corners around a point adds (0.6 - d²)⁴ times its gradient's dot
// with the offset to the point, and the sum is scaled by 32 to lie in about [-1, 1]. The corner
// gradients come from Ken Perlin's reference permutation. Everything is done in double precision.
namespace platform {

double SimplexNoise3(double x, double y, double z);

}  // namespace platform
