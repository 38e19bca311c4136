#pragma once
// The round's sound requests. Until the sound controller is in the scene, each request is
// logged at Info level ("sound: sfx 29") and otherwise silent; tests read the log.
#include <string_view>

namespace RoundSound {

void Sfx(int id);                     // an effect of the effects catalogue
void Music(int id);                   // a track of the music catalogue
void Pop(int number);                 // the pop of the n-th traced cell (clamped to 0..4)
void Splat();                         // the next splat of a capture
void Tap();                           // the tap of a throw
void Voice();                         // the girl's voice when she throws
void Named(std::string_view what);    // any other request ("world sound", "binaural begin")

}  // namespace RoundSound

// Vibration requests by type ("SwipeCorrect", "NormalSwipe", "Swap"); logged until the
// vibration manager is in the scene.
namespace RoundVibration {
void Vibrate(std::string_view type, int count);
}
