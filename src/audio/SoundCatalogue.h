#pragma once
// The scene's three sound catalogues (effects, music, ambience; an id is an index) and the clips
// of the board's quick sounds, the binaural ears, the worlds' level music and the map's start
// sound, as data/audio/catalogue.json lists them. Entries name recipes of the clip library.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"

namespace audio {

struct SfxEntry {
    std::string name;
    std::string recipe;
    platform::ClipRef clip;  // rendered on first use
    float volume = 0.5f;
    float pitchLowest = 1.0f, pitchHighest = 1.0f;
};

// A music or ambience entry: its clip may be left unloaded and is then made from `recipe`.
struct TrackEntry {
    std::string name;
    std::string recipe;
    platform::ClipRef clip;
    float volume = 0.5f;
    float pitch = 1.0f;
    bool loop = true;
    float fadeTime = 0.5f;
    float returnFadeTime = 0.5f;
    bool preload = false;     // short: made at start-up with the effects rather than on first use
    bool loadFailed = false;  // one failed load is enough: the entry then plays nothing
};

struct SoundCatalogue {
    std::vector<SfxEntry> effects;
    std::vector<TrackEntry> music;
    std::vector<TrackEntry> ambience;
    std::vector<std::string> worldMusic;  // one recipe per world, played as looping custom music
    std::vector<std::string> pops, splats, voices;
    std::string splat, binauralLeft, binauralRight, startSound;

    // The catalogue of a catalogue file; none with the reason in `error`.
    static std::optional<SoundCatalogue> Parse(const nlohmann::json& doc, std::string& error);
};

}  // namespace audio
