#pragma once
// How long the board waits, while the player ponders, before it shows a move that can be made.
// The comfort settings choose it and set it here; the board reads it as each level starts. The
// tutorial keeps its own quick nudge.
#include "platform/scene/World.h"

class HintPace : public platform::System {
public:
    enum class Delay { Normal = 0, Short = 1, Long = 2 };
    static constexpr int kDelays = 3;

    explicit HintPace(platform::World&) {}
    void OnPhase(platform::Phase, platform::World&) override {}

    Delay delay = Delay::Normal;

    float Seconds() const {
        switch (delay) {
            case Delay::Short: return 7.0f;
            case Delay::Long: return 30.0f;
            case Delay::Normal: break;
        }
        return 15.0f;
    }
};
