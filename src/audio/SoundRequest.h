#pragma once
// One request to the sound controller, as callers make it and sinks receive it.
#include <iosfwd>
#include <string>

#include "audio/SoundIds.h"

namespace audio {

enum class SoundOp {
    Effect,             // id: an effect of the effects catalogue
    ForcedEffect,       // id: an effect that plays even with the effects switched off
    Music,              // id: a music track
    Ambience,           // id: an ambience track
    Pop,                // id: which of the five pops, 0 to 4
    Splat,              // the next of the four capture splats
    OneSplat,           // the single splat of the score
    TapSFX,             // the tap of a throw made ready
    Voice,              // the girl may call out as she throws
    BinauralBeginGame,  // the binaural tones fade in
    BinauralEndGame,    // the binaural tones fade out
    SetMusicLowPass,    // the music's low-pass sweep of a shuffle
    RemoveOldSound,     // forget the music track to hand back to
    StopSound,          // pause every music player
    StopAmbientSound,   // pause every ambience player
    ContinueAmbience,   // resume every ambience player
    PlayWorldSound,     // the open world's ambience returns
    RemoveStartSFX,     // the map's start sound fades out
    PlayEndingTheme,    // the ending's music starts
    RewardSpawnSound,   // a reward spawn starts
};

struct SoundRequest {
    SoundRequest(SoundOp operation, int soundId = -1) : op(operation), id(soundId) {}
    SoundRequest(Effect effect) : SoundRequest(SoundOp::Effect, static_cast<int>(effect)) {}
    SoundRequest(Music music) : SoundRequest(SoundOp::Music, static_cast<int>(music)) {}
    SoundRequest(Ambience ambience) : SoundRequest(SoundOp::Ambience, static_cast<int>(ambience)) {}
    friend bool operator==(const SoundRequest&, const SoundRequest&) = default;

    SoundOp op;
    int id;  // the catalogue id or pop number; -1 where the operation has none
};

// "sfx 29", "music 2", "pop 3", "splat", "binaural begin"...
std::string ToString(const SoundRequest& request);
std::ostream& operator<<(std::ostream& out, const SoundRequest& request);

}  // namespace audio
