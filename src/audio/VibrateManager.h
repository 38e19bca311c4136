#pragma once
// The game's vibration requests, handed to the sinks of the world that plays the game: traced in
// the debug log ("vibration: NormalSwipe 4") and recorded when a test asks, until a device
// with a motor is a sink.
#include "audio/VibrationRequest.h"
#include "platform/core/RequestSinks.h"
#include "platform/scene/World.h"

namespace audio {

class VibrateManager : public platform::System {
public:
    explicit VibrateManager(platform::World&) {}
    void OnPhase(platform::Phase, platform::World&) override {}

    // The manager of the world the game runs in.
    static VibrateManager& Instance() { return platform::World::Current().Get<VibrateManager>(); }

    void Vibrate(VibrationType type, int numberOfXs) { sinks_.Send({type, numberOfXs}); }

    // The player's vibration setting (the menus load, save and set it); the devices heed it.
    bool shouldVibrate = true;

    platform::RequestSinks<VibrationRequest>& sinks() { return sinks_; }

private:
    platform::RequestSinks<VibrationRequest> sinks_{"vibration"};
};

}  // namespace audio
