#pragma once
// The colour-blind marks and the chosen palette as the art draws them (ui/ColourSight.h holds
// the setting).
#include "platform/core/Math.h"
#include "platform/render/Canvas.h"
#include "ui/ColourSight.h"

namespace art {

// Seed colour `colour` (0..3): the chosen palette's, else the dream's own from the art style.
platform::Color SeedColour(const ColourSight& sight, int colour);

// Draws colour `colour`'s mark on a light disc of `radius` at `centre`, so it reads on any body.
void DrawColourMark(platform::Canvas& canvas, int colour, platform::Vec2 centre, float radius);

}  // namespace art
