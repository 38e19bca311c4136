#pragma once
// The girl on the world map: the board's sleeping girl on her cloud, sitting in the middle of the
// circle of worlds. She drifts down into a world entered for the first time, hops over to a world
// a win has just opened, and wakes and rises when the game is complete.
#include "art/GirlArt.h"

namespace art {

class MapGirlArt : public GirlArt {
public:
    MapGirlArt();
    void Draw(platform::Canvas& canvas) override;

    // Her size inside a circle of buttons of `buttonRadius`, `distance` from its centre: she
    // fills its middle.
    static float ScaleFor(float distance, float buttonRadius);
};

}  // namespace art
