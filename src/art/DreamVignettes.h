#pragma once
// The little pictures a dream plays inside its thought bubble, one per dream number, drawn in a
// disc of radius 3 about the origin; `t` is the seconds since the dream began and `length` how
// long it lasts.
#include "art/ArtPaint.h"

namespace art {

inline constexpr int kDreamVignettes = 8;

// Any number names a vignette: it is wrapped into 0..7.
void DrawDreamVignette(Canvas& canvas, int dream, float t, float length);

}  // namespace art
