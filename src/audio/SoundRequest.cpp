/*
 * Gives each request a short fixed text, with the id added for the operations that use one. The
 * stream operator goes through ToString, so printed and compared texts agree.
 */
#include "audio/SoundRequest.h"

#include <ostream>

namespace audio {

std::string ToString(const SoundRequest& request) {
    const std::string id = std::to_string(request.id);
    // Each case returns and there is no default, so a compiler that checks enum switches can point
    // out a SoundOp added without a text.
    switch (request.op) {
        case SoundOp::Effect: return "sfx " + id;
        case SoundOp::ForcedEffect: return "forced sfx " + id;
        case SoundOp::Music: return "music " + id;
        case SoundOp::Ambience: return "ambience " + id;
        case SoundOp::Pop: return "pop " + id;
        case SoundOp::Splat: return "splat";
        case SoundOp::OneSplat: return "one splat";
        case SoundOp::TapSFX: return "tap";
        case SoundOp::Voice: return "voice";
        case SoundOp::BinauralBeginGame: return "binaural begin";
        case SoundOp::BinauralEndGame: return "binaural end";
        case SoundOp::SetMusicLowPass: return "music low-pass on";
        case SoundOp::RemoveOldSound: return "remove old sound";
        case SoundOp::StopSound: return "stop music";
        case SoundOp::StopAmbientSound: return "stop ambience";
        case SoundOp::ContinueAmbience: return "continue ambience";
        case SoundOp::PlayWorldSound: return "world sound";
        case SoundOp::RemoveStartSFX: return "remove start sound";
        case SoundOp::PlayEndingTheme: return "ending theme";
        case SoundOp::RewardSpawnSound: return "reward spawn";
    }
    // Reached only by a value outside the listed operations, such as a cast integer; without it
    // the function would end with no return value.
    return "unknown request";
}

// Stands in the namespace of SoundRequest so that argument-dependent lookup finds it from
// streaming code elsewhere.
std::ostream& operator<<(std::ostream& out, const SoundRequest& request) { return out << ToString(request); }

}  // namespace audio
