/*
 * Sends the pop request with its number held to 0 to 4, so 7 becomes 4.
 */
#include "audio/SoundController.h"

#include <algorithm>

namespace audio {

void SoundController::PlayPop(int popNum) { sinks_.Send({SoundOp::Pop, std::clamp(popNum, 0, 4)}); }

}  // namespace audio
