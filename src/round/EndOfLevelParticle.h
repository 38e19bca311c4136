#pragma once
// One reward particle: flies from the moves counter to a board cell.
#include "platform/scene/Component.h"

class EndOfLevelParticle : public platform::Component {
public:
    bool reached = false;
    bool trailPlaying = false;
    bool burstPlaying = false;
    int moveTweenId = 0;

    void Set(bool sounds);
    void Reached();
};
