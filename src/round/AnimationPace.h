#pragma once
// How fast the round's own animations play: the throw's flight, the spirits flying to their
// statues and the end sequences (the reward, the flower stars, the end of the level). Fast plays
// them quicker with the same outcomes; the clock itself, and so the input, the music and the
// player's own pace, keeps its speed. The comfort settings choose it and set it here; the round
// asks it for each of those durations.
#include "platform/routine/Routine.h"
#include "platform/scene/World.h"

class AnimationPace : public platform::System {
public:
    enum class Speed { Normal = 0, Fast = 1 };
    static constexpr int kSpeeds = 2;
    static constexpr float kFastFactor = 1.75f;

    explicit AnimationPace(platform::World&) {}
    void OnPhase(platform::Phase, platform::World&) override {}

    Speed speed = Speed::Normal;

    // How many times faster than normal the animations run.
    float Factor() const { return speed == Speed::Fast ? kFastFactor : 1.0f; }
    // An animation's length at the chosen speed, given its length at the normal one.
    float Seconds(float normalSeconds) const { return normalSeconds / Factor(); }
};

// A routine's wait that belongs to an animation: `normalSeconds` at the normal speed.
inline platform::Seconds PacedWait(platform::World& world, float normalSeconds) {
    return {world.Get<AnimationPace>().Seconds(normalSeconds)};
}
