#pragma once
// Sound made from recipes: small JSON descriptions of oscillators, noise, envelopes, filters and
// simple sequencing, rendered into clips at the mixer's rate. Every draw of chance inside a
// recipe comes from the recipe's own seed, so a recipe always renders the same clip.
//
// A recipe:   {"length": s, "channels": 1|2, "seam": "none"|"fold"|"crossfade", "seed": n,
//              "layers": [layer...], "scatter": [scatter...], "music": {...}, "echo": {...}}
// A layer:    {"wave": "sine"|"triangle"|"saw"|"square"|"noise", "freq": f|[from, to], "glide": s,
//              "at": s, "dur": s, "attack": s, "decay": s, "release": s, "gain": g, "pan": p,
//              "partials": [[ratio, gain]...], "detune": cents, "vibrato": [hz, semitones],
//              "lowpass": hz|[from, to], "q": q, "highpass": hz, "wobble": [period s, low hz, high hz],
//              "tremolo": [period s, depth], "notes": [[at, semitones]...]}
// A scatter:  {"layer": layer, "count": n, "semitones": [lo, hi], "pan": [lo, hi], "gain": [lo, hi]}
//              puts `count` copies of the layer at chance times over the clip.
// "music" writes a calm piece over a chord progression (see Synthesizer.cpp); "echo" is a
// ping-pong delay {"time": s, "feedback": f, "mix": m}.
// A clip that loops is rendered with a seam: "fold" wraps every tail past the end onto the
// start, "crossfade" blends the clip's overrun into its opening; either way the last sample
// runs into the first without a step.
#include <atomic>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"

namespace platform {

// `stop`, when given and set, cuts the work short (the clip is then unfinished).
ClipRef Synthesize(const nlohmann::json& recipe, const std::string& name, const std::atomic<bool>* stop = nullptr);
// The recipe's clip in outline: its channels and length, no samples (nothing is rendered).
ClipRef Outline(const nlohmann::json& recipe, const std::string& name);

}  // namespace platform
