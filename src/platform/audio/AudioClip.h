#pragma once
// A clip of sound as the mixer plays it: 32-bit float samples at the mixer's rate, one channel
// (placed by the player's pan) or two interleaved.
#include <memory>
#include <string>
#include <vector>

namespace platform {

inline constexpr int kAudioRate = 48000;

struct AudioClip {
    std::string name;
    int channels = 1;
    std::vector<float> samples;  // frames × channels, interleaved
    // An outline has no samples, only a length: what a game that nobody hears plays, so its
    // players start and end as they would.
    long outlineFrames = 0;

    bool outline() const { return samples.empty() && outlineFrames > 0; }
    long frames() const {
        if (outline()) return outlineFrames;
        return channels > 0 ? static_cast<long>(samples.size()) / channels : 0;
    }
    double length() const { return static_cast<double>(frames()) / kAudioRate; }
    // The sample of `channel` at `frame`; a mono clip answers its one channel for both.
    float At(long frame, int channel) const { return samples[frame * channels + (channels == 2 ? channel : 0)]; }
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace platform
