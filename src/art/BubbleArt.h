#pragma once
// Draws a seed's bubble: wobbling around its seed, floating off to the top when the seed is
// taken, and bursting into droplets.
#include "art/FollowerArt.h"

class BubbleLogic;

namespace art {

class BubbleArt : public FollowerArt {
public:
    BubbleArt();
    BubbleLogic* bubble = nullptr;

protected:
    void DrawAt(platform::Canvas& canvas) override;
};

}  // namespace art
