#pragma once
// Draws a seed as a round creature of its colour: it bobs and blinks while it waits, pops in,
// squashes when it lands, shakes at a wrong shape, glows for a hint or under the finger, sways
// while it swaps, sits frozen in glass, and pops or shrinks away when it is taken.
#include "art/FollowerArt.h"

class X;

namespace art {

class SeedArt : public FollowerArt {
public:
    SeedArt();
    X* seed = nullptr;

protected:
    void Awake() override;
    void DrawAt(platform::Canvas& canvas) override;

private:
    float phase_ = 0;  // its own offset in the idle bob and blink, so seeds do not move as one
};

// Glass strength (cell state) to the cracks it shows: weaker glass shows more.
int CracksForGlass(int gridState);

}  // namespace art
