#pragma once
// The eight worlds behind the map, each with its own colours and scenery: a moonlit meadow, a
// mushroom wood, tide pools, snowy hills, a lantern village, dunes under the stars, a cloud
// garden and aurora peaks; and each world's small picture for its button. A locked world is
// drawn in greys until it opens.
#include "art/ArtPaint.h"
#include "art/BackgroundArt.h"

namespace art {

inline constexpr int kWorldCount = 8;

// A world's own colours, from its sky down to its nearest ground.
struct WorldColours {
    Color skyTop, skyBottom;
    Color far, near;  // the far and the near ground
    Color accent;     // what the world is known by: its fireflies, lanterns, aurora
    Color light;      // its moon, glow or snow
};
// Any number names a world: it is wrapped into 0..7.
const WorldColours& ColoursOfWorld(int world);

// `colour` drained towards its own grey by `grey` (0 as it is, 1 all grey).
Color Greyed(Color colour, float grey);

// What never moves in a world: its sky and its grounds, covering `view` with opaque colour.
void PaintWorldScenery(Canvas& canvas, int world, const ViewRect& view, float grey);
// What moves in it: fireflies, spores, the shimmer on the water, snow, swaying lanterns, a
// shooting star, drifting petals, the aurora's curtains.
void DrawWorldSceneryLife(Canvas& canvas, int world, const ViewRect& view, float time, float grey);
// The world's small picture in a disc of `radius` about the origin.
void PaintWorldEmblem(Canvas& canvas, int world, float radius, float grey);

}  // namespace art
