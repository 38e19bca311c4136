#pragma once
// Whether the player asked for less motion on screen. With it on, shakes do not play and the
// background does not turn; fades and the vignette, which only change light, stay. The comfort
// settings choose it and set it here; each effect asks it as it plays.
#include "platform/scene/World.h"

class MotionComfort : public platform::System {
public:
    explicit MotionComfort(platform::World&) {}
    void OnPhase(platform::Phase, platform::World&) override {}

    bool reduceMotion = false;

    static bool Reduced(platform::World& world) { return world.Get<MotionComfort>().reduceMotion; }
};
