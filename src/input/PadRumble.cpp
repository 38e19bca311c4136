/*
 * Answers a NormalSwipe request with one short gamepad rumble while the manager allows vibration,
 * and attaches itself to the manager's sinks.
 */
#include "input/PadRumble.h"

#include "audio/VibrateManager.h"
#include "platform/core/Log.h"
#include "platform/core/WorldLocal.h"
#include "platform/input/InputSystem.h"

void PadRumble::Receive(const audio::VibrationRequest& request) {
    if (!manager_.shouldVibrate || request.type != audio::VibrationType::NormalSwipe) return;
    if (platform::InputSystem::Current().Rumble(kStrength * 0.5f, kStrength, kSeconds)) {
        platform::Log::Debug("gamepad rumble: " + audio::ToString(request));
    }
}

void PadRumble::AttachToWorld() {
    static const platform::WorldLocal<bool> attached{false};
    if (attached) return;
    // Set before attaching, so a later call in this world returns early and adds no second sink.
    attached.get() = true;
    audio::VibrateManager& manager = audio::VibrateManager::Instance();
    manager.sinks().Attach<PadRumble>(manager);
}
