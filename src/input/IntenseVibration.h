#pragma once
// The phone's vibration motor driven in short on-off cycles to give strengths 0 to 9. A desktop
// has no such motor: the vibrator answers "not available", and a timed strength becomes a
// gamepad rumble of that strength for that time instead.
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "platform/scene/World.h"

class IntenseVibration : public platform::System {
public:
    // Per strength, milliseconds to wait and to vibrate: the wait counts down from 9 as the
    // vibration grows by 5 from 5.
    struct Pattern {
        int waitMs;
        int vibrateMs;
    };
    static constexpr int kStrengths = 10;

    explicit IntenseVibration(platform::World&);
    static IntenseVibration& Instance() { return platform::World::Current().Get<IntenseVibration>(); }

    bool HasVibrator() const { return false; }
    void Vibrate(int milliseconds);
    void Vibrate(const std::vector<long>& pattern, int repeat);
    // Above 9 nothing; below 0 the weakest. The pattern played, if any.
    std::optional<Pattern> Vibrate(int milliseconds, int intensity);
    void Cancel();

    const std::array<Pattern, kStrengths>& patterns() const { return mPatterns; }
    float timeLeft() const { return mVibrateTimeLeft; }

    void OnPhase(platform::Phase phase, platform::World& world) override;

private:
    std::array<Pattern, kStrengths> mPatterns{};
    float mVibrateTimeLeft = 0;
};
