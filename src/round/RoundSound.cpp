/*
 * Writes each sound or vibration request of the round as one Info log line, with a prefix that
 * tells the two kinds apart.
 */
#include "round/RoundSound.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace RoundSound {

void Sfx(int id) { platform::Log::Info("sound: sfx " + std::to_string(id)); }
void Music(int id) { platform::Log::Info("sound: music " + std::to_string(id)); }
// Clamped before logging: -1 is written as pop 0 and 7 as pop 4.
void Pop(int number) { platform::Log::Info("sound: pop " + std::to_string(std::clamp(number, 0, 4))); }
void Splat() { platform::Log::Info("sound: splat"); }
void Tap() { platform::Log::Info("sound: tap"); }
void Voice() { platform::Log::Info("sound: voice"); }
void Named(std::string_view what) { platform::Log::Info("sound: " + std::string(what)); }

}  // namespace RoundSound

namespace RoundVibration {
void Vibrate(std::string_view type, int count) {
    platform::Log::Info("vibration: " + std::string(type) + " " + std::to_string(count));
}
}  // namespace RoundVibration
