#pragma once
// Vibration on a desktop: the game's vibration requests become a short rumble of the gamepad in
// use, when the player's vibration setting allows. Only a recognised shape vibrates.
#include "audio/VibrationRequest.h"
#include "platform/core/RequestSinks.h"

namespace audio {
class VibrateManager;
}

class PadRumble final : public platform::RequestSink<audio::VibrationRequest> {
public:
    static constexpr float kStrength = 0.6f;
    static constexpr float kSeconds = 0.12f;

    explicit PadRumble(const audio::VibrateManager& manager) : manager_(manager) {}
    void Receive(const audio::VibrationRequest& request) override;

    // Joins the vibration requests of the current world, once.
    static void AttachToWorld();

private:
    const audio::VibrateManager& manager_;
};
