#pragma once
// Draws a flower star: five petals in its seed's colour, one falling away with every capture;
// it blooms in the girl's hand, rides its seed, glows while traced, and spins golden when won
// or wilts when it has lost all its petals.
#include "art/FollowerArt.h"

class FlowerStar;

namespace art {

class FlowerStarArt : public FollowerArt {
public:
    FlowerStarArt();
    FlowerStar* star = nullptr;

    // The petals a star still shows after `moves` captures.
    static int PetalsLeft(int moves);

protected:
    void DrawAt(platform::Canvas& canvas) override;
};

}  // namespace art
