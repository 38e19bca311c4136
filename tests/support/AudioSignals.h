#pragma once
// Measuring sound in tests: clips of plain tones, a mixer run into a buffer, and the numbers a
// listener would go by (loudness, zero crossings, the strength of one frequency, the largest
// step between neighbouring samples).
#include <cmath>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

namespace audiotest {

inline platform::ClipRef Tone(double hertz, double seconds, float amplitude = 0.5f, std::string name = "tone") {
    auto clip = std::make_shared<platform::AudioClip>();
    clip->name = std::move(name);
    const long frames = std::lround(seconds * platform::kAudioRate);
    for (long i = 0; i < frames; ++i) {
        clip->samples.push_back(amplitude *
                                static_cast<float>(std::sin(2 * std::numbers::pi * hertz * i / platform::kAudioRate)));
    }
    return clip;
}

// One channel of a stereo mix.
struct Signal {
    std::vector<float> left, right;
    std::size_t size() const { return left.size(); }
};

// `seconds` of the mixer's output, in blocks of one 60 Hz frame.
inline Signal Play(platform::Mixer& mixer, double seconds) {
    Signal out;
    const long frames = std::lround(seconds * platform::kAudioRate);
    std::vector<float> block(800 * 2);
    for (long done = 0; done < frames; done += 800) {
        const int n = static_cast<int>(std::min<long>(800, frames - done));
        mixer.Mix(block.data(), n);
        for (int i = 0; i < n; ++i) {
            out.left.push_back(block[2 * i]);
            out.right.push_back(block[2 * i + 1]);
        }
    }
    return out;
}

// One channel of a clip.
inline std::vector<float> Channel(const platform::AudioClip& clip, int channel) {
    std::vector<float> out;
    for (long i = 0; i < clip.frames(); ++i) out.push_back(clip.At(i, channel));
    return out;
}

inline double Rms(const std::vector<float>& x, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    to = std::min(to, x.size());
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += double(x[i]) * x[i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

inline int ZeroCrossings(const std::vector<float>& x) {
    int crossings = 0;
    for (std::size_t i = 1; i < x.size(); ++i) crossings += (x[i - 1] < 0) != (x[i] < 0);
    return crossings;
}

// The amplitude of `hertz` in x[from, to) (Goertzel).
inline double Strength(const std::vector<float>& x, double hertz, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    to = std::min(to, x.size());
    const double k = 2 * std::cos(2 * std::numbers::pi * hertz / platform::kAudioRate);
    double s1 = 0, s2 = 0;
    for (std::size_t i = from; i < to; ++i) {
        const double s0 = x[i] + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double n = double(to - from);
    return n > 0 ? 2 * std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - k * s1 * s2)) / n : 0.0;
}

// The largest jump between neighbouring samples of one channel of a clip, and the jump from its
// last sample back to its first (what a loop plays at its seam).
struct Steps {
    float largestInside = 0;
    float atSeam = 0;
};
inline Steps StepsOf(const platform::AudioClip& clip, int channel) {
    Steps steps;
    const long n = clip.frames();
    for (long i = 1; i < n; ++i) {
        steps.largestInside = std::max(steps.largestInside, std::fabs(clip.At(i, channel) - clip.At(i - 1, channel)));
    }
    steps.atSeam = std::fabs(clip.At(0, channel) - clip.At(n - 1, channel));
    return steps;
}

inline nlohmann::json RecipeFile(const std::string& file) {
    std::ifstream in(std::string(TAMO_DATA_DIR) + "/audio/" + file + ".json");
    return nlohmann::json::parse(in);
}

}  // namespace audiotest
