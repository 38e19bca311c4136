#include "platform/audio/Synthesizer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <random>

#include "platform/audio/LowPassFilter.h"

namespace platform {
namespace {

using nlohmann::json;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr float kRate = static_cast<float>(kAudioRate);

float Num(const json& j, const char* key, float fallback) {
    const auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// A number, or a [from, to] pair; a single number is both ends.
std::pair<float, float> Pair(const json& j, const char* key, float fallback) {
    const auto it = j.find(key);
    if (it == j.end()) return {fallback, fallback};
    if (it->is_number()) return {it->get<float>(), it->get<float>()};
    if (it->is_array() && it->size() == 2) return {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return {fallback, fallback};
}

class Chance {
public:
    explicit Chance(unsigned seed) : generator_(seed) {}
    float Between(float low, float high) { return std::uniform_real_distribution<float>(low, high)(generator_); }
    float Between(std::pair<float, float> range) { return Between(range.first, std::max(range.first, range.second)); }
    bool OneIn(float probability) { return Between(0.0f, 1.0f) < probability; }

private:
    std::mt19937 generator_;
};

// The clip being rendered. With `wraps` set, anything written past the end lands on the start.
struct Canvas {
    int channels;
    long frames;
    bool wraps;
    const std::atomic<bool>* stop;  // set by the owner when the clip is no longer wanted
    std::vector<float> data;

    Canvas(int channelCount, long frameCount, bool wrap, const std::atomic<bool>* stopFlag)
        : channels(channelCount),
          frames(frameCount),
          wraps(wrap),
          stop(stopFlag),
          data(static_cast<std::size_t>(frameCount * channelCount)) {}
    bool stopped() const { return stop != nullptr && stop->load(std::memory_order_relaxed); }
    void Add(long frame, float left, float right) {
        if (frame >= frames) {
            if (!wraps) return;
            frame %= frames;
        }
        if (channels == 1) {
            data[frame] += 0.5f * (left + right);
        } else {
            data[2 * frame] += left;
            data[2 * frame + 1] += right;
        }
    }
};

// How one copy of a layer differs from the recipe: when, how far transposed, how loud, where.
struct Placement {
    double at = 0;
    float semitones = 0;
    float gain = 1;
    std::optional<float> pan;
};

Placement At(double at, float semitones, float gain = 1.0f) {
    Placement place;
    place.at = at;
    place.semitones = semitones;
    place.gain = gain;
    return place;
}

// sin(2 pi x) and cos(2 pi x) from a table, linearly interpolated (about -90 dB of error).
class SineTable {
public:
    static constexpr int kSize = 4096;
    SineTable() {
        for (int i = 0; i <= kSize; ++i)
            values_[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kSize));
    }
    float At(double cycles) const { return AtWrapped(cycles - std::floor(cycles)); }
    // For a phase already in [0, 1).
    float AtWrapped(double phase) const {
        const double wrapped = phase * kSize;
        const int index = static_cast<int>(wrapped);
        const float fraction = static_cast<float>(wrapped - index);
        const float a = values_[static_cast<std::size_t>(index)], b = values_[static_cast<std::size_t>(index) + 1];
        return a + (b - a) * fraction;
    }

private:
    std::array<float, kSize + 1> values_{};
};

const SineTable& Table() {
    static const SineTable table;
    return table;
}
float Sine(double cycles) { return Table().At(cycles); }
float Cosine(double cycles) { return Table().At(cycles + 0.25); }

float PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return static_cast<float>(t + t - t * t - 1.0);
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return static_cast<float>(t * t + t + t + 1.0);
    }
    return 0.0f;
}

enum class Shape { Sine, Triangle, Saw, Square, Noise };

Shape ShapeNamed(const std::string& name) {
    if (name == "triangle") return Shape::Triangle;
    if (name == "saw") return Shape::Saw;
    if (name == "square") return Shape::Square;
    if (name == "noise") return Shape::Noise;
    return Shape::Sine;
}

float Wave(Shape wave, double phase, double step) {
    if (wave == Shape::Triangle) return static_cast<float>(1.0 - 4.0 * std::fabs(phase - 0.5));
    if (wave == Shape::Saw) return static_cast<float>(2.0 * phase - 1.0) - PolyBlep(phase, step);
    if (wave == Shape::Square) {
        const float naive = phase < 0.5 ? 1.0f : -1.0f;
        return naive + PolyBlep(phase, step) - PolyBlep(std::fmod(phase + 0.5, 1.0), step);
    }
    return Table().AtWrapped(phase);
}

// A value that moves between `low` and `high` (geometrically) once per `period` seconds of
// the clip's own time, so a loop whose length is a multiple of the period repeats it exactly.
struct Swing {
    double period = 0;
    float low = 0, high = 0;

    static std::optional<Swing> Read(const json& j, const char* key) {
        const auto it = j.find(key);
        if (it == j.end() || !it->is_array() || it->size() != 3) return std::nullopt;
        return Swing{(*it)[0].get<double>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    }
    float Phase(double clipTime) const { return static_cast<float>(0.5 - 0.5 * std::cos(kTwoPi * clipTime / period)); }
    float Geometric(double clipTime) const { return low * std::pow(high / low, Phase(clipTime)); }
};

// The partials of a layer's tone as (frequency ratio, gain), each doubled a few cents apart when
// the layer is detuned.
std::vector<std::pair<float, float>> Partials(const json& layer) {
    std::vector<std::pair<float, float>> partials;
    if (const auto it = layer.find("partials"); it != layer.end() && it->is_array()) {
        for (const auto& p : *it) partials.emplace_back(p[0].get<float>(), p[1].get<float>());
    } else {
        partials.emplace_back(1.0f, 1.0f);
    }
    const float cents = Num(layer, "detune", 0.0f);
    if (cents == 0.0f) return partials;
    const float spread = std::pow(2.0f, cents / 2400.0f);
    std::vector<std::pair<float, float>> doubled;
    for (auto [ratio, g] : partials) {
        doubled.emplace_back(ratio * spread, g * 0.5f);
        doubled.emplace_back(ratio / spread, g * 0.5f);
    }
    return doubled;
}

// A linear attack, an exponential decay and a linear release at the end, sample by sample; the
// decay moves by a constant factor each sample, so there is no exponential in the loop.
class Envelope {
public:
    Envelope(float attack, float decay, float release, long length)
        : attackFrames_(static_cast<long>(attack * kRate)),
          releaseFrom_(length - static_cast<long>(release * kRate)),
          length_(length),
          decayStep_(decay > 0 ? std::exp(-1.0f / (decay * kRate)) : 1.0f) {}
    float Next(long i) {
        float level = i < attackFrames_ ? static_cast<float>(i) / static_cast<float>(attackFrames_) : decayLevel_;
        if (i >= attackFrames_) decayLevel_ *= decayStep_;
        if (i > releaseFrom_) level *= static_cast<float>(length_ - i) / static_cast<float>(length_ - releaseFrom_);
        return level;
    }

private:
    long attackFrames_, releaseFrom_, length_;
    float decayStep_;
    float decayLevel_ = 1.0f;
};

// A layer's low-pass (swept from one cutoff to another over the layer, or swung by its
// "wobble") and its gentle one-pole high-pass.
class LayerFilters {
public:
    explicit LayerFilters(const json& layer)
        : cut_(Pair(layer, "lowpass", 0.0f)), wobble_(Swing::Read(layer, "wobble")) {
        lowPass_.SetResonance(Num(layer, "q", 0.7071f));
        lowPass_.SetEnabled(lowPasses());
        const float highPass = Num(layer, "highpass", 0.0f);
        highPassCoefficient_ = highPass > 0 ? 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * highPass / kRate) : 0;
    }
    bool lowPasses() const { return cut_.first > 0 || wobble_.has_value(); }
    // `progress` 0 to 1 through the layer; `clipTime` in seconds of the clip.
    void Move(float progress, double clipTime) {
        if (!lowPasses()) return;
        lowPass_.SetCutoff(cut_.first > 0 ? cut_.first * std::pow(cut_.second / cut_.first, progress)
                                          : wobble_->Geometric(clipTime));
    }
    float Process(float sample) {
        if (lowPasses()) sample = lowPass_.ProcessMono(sample);
        if (highPassCoefficient_ > 0) {
            highPassState_ += highPassCoefficient_ * (sample - highPassState_);
            sample -= highPassState_;
        }
        return sample;
    }

private:
    std::pair<float, float> cut_;
    std::optional<Swing> wobble_;
    LowPassFilter lowPass_;
    float highPassCoefficient_ = 0;
    float highPassState_ = 0;
};

void RenderOnce(const json& layer, const Placement& place, Canvas& out, Chance& chance) {
    if (out.stopped()) return;
    const double start = place.at + Num(layer, "at", 0.0f);
    const float clipSeconds = static_cast<float>(out.frames) / kRate;
    float dur = Num(layer, "dur", std::max(clipSeconds - static_cast<float>(start), 0.0f));
    const float attack = Num(layer, "attack", 0.005f);
    const float decay = Num(layer, "decay", 0.0f);
    const float release = std::min(Num(layer, "release", 0.01f), dur);
    // An exponential decay has fallen 60 dB after seven time constants, under everything
    // around it: render no further (the release rounds off the rest).
    if (decay > 0) dur = std::min(dur, attack + 7.0f * decay);
    const long length = static_cast<long>(dur * kRate);
    if (length <= 0) return;

    const Shape wave = ShapeNamed(layer.value("wave", "sine"));
    const auto [freqFrom, freqTo] = Pair(layer, "freq", 440.0f);
    const float transpose = std::pow(2.0f, place.semitones / 12.0f);
    const float glide = std::max(Num(layer, "glide", dur), 1e-4f);
    const float gain = Num(layer, "gain", 0.5f) * place.gain;
    const float pan = place.pan.value_or(Num(layer, "pan", 0.0f));
    const float panAngle = (pan + 1.0f) * 0.25f * std::numbers::pi_v<float>;
    const float leftGain = std::min(std::cos(panAngle) * std::numbers::sqrt2_v<float>, 1.0f);
    const float rightGain = std::min(std::sin(panAngle) * std::numbers::sqrt2_v<float>, 1.0f);

    const std::vector<std::pair<float, float>> partials = Partials(layer);
    std::vector<double> phases(partials.size());
    for (double& phase : phases) phase = wave == Shape::Sine ? 0.0 : chance.Between(0.0f, 1.0f);

    const auto [vibratoRate, vibratoDepth] = Pair(layer, "vibrato", 0.0f);
    // The tremolo [period, depth] dips the level by up to `depth` once per period.
    float tremoloDepth = 0;
    double tremoloPeriod = 1;
    if (const auto it = layer.find("tremolo"); it != layer.end() && it->is_array() && it->size() == 2) {
        tremoloPeriod = (*it)[0].get<double>();
        tremoloDepth = (*it)[1].get<float>();
    }
    LayerFilters filters(layer);
    const bool noise = wave == Shape::Noise;
    const long startFrame = static_cast<long>(start * kRate);

    Envelope envelopeOf(attack, decay, release, length);
    // The glide moves by a constant factor each sample too.
    const long glideFrames = static_cast<long>(glide * kRate);
    const double glideStep =
        freqFrom > 0 ? std::pow(static_cast<double>(freqTo) / freqFrom, 1.0 / std::max(glideFrames, 1L)) : 1.0;
    double hz = static_cast<double>(freqFrom) * transpose;
    std::uint32_t noiseState = static_cast<std::uint32_t>(chance.Between(1.0f, 4.0e9f)) | 1u;

    const SineTable& table = Table();
    const bool swings = tremoloDepth > 0 || filters.lowPasses();
    double vibrato = 1.0;
    for (long i = 0; i < length; ++i) {
        const double clipTime = swings ? start + static_cast<double>(i) / kRate : 0.0;
        if (i % 32 == 0) {
            // Slow movements are worked out every 32 samples (1.5 kHz), far faster than they move.
            filters.Move(std::min(static_cast<float>(i) / static_cast<float>(length), 1.0f), clipTime);
            if (vibratoDepth != 0)
                vibrato = std::exp2(vibratoDepth / 12.0 * Sine(vibratoRate * static_cast<double>(i) / kRate));
        }
        float envelope = envelopeOf.Next(i);
        if (tremoloDepth > 0) envelope *= 1.0f - tremoloDepth * (0.5f - 0.5f * Cosine(clipTime / tremoloPeriod));

        float sample = 0;
        if (noise) {
            // xorshift: white noise at a fraction of the cost of a distribution draw
            noiseState ^= noiseState << 13;
            noiseState ^= noiseState >> 17;
            noiseState ^= noiseState << 5;
            sample = static_cast<float>(noiseState) * (2.0f / 4294967296.0f) - 1.0f;
        } else {
            const double base = hz * vibrato / kRate;
            for (std::size_t p = 0; p < partials.size(); ++p) {
                const double step = base * partials[p].first;
                if (step >= 0.5) continue;  // above the Nyquist frequency: it would alias
                sample += partials[p].second *
                          (wave == Shape::Sine ? table.AtWrapped(phases[p]) : Wave(wave, phases[p], step));
                phases[p] += step;
                if (phases[p] >= 1.0) phases[p] -= 1.0;
            }
            if (i < glideFrames) hz *= glideStep;
        }
        sample = filters.Process(sample);
        sample *= envelope * gain;
        out.Add(startFrame + i, sample * leftGain, sample * rightGain);
    }
}

// A layer with "notes" is played once per note, each at its time and transposition.
void RenderLayer(const json& layer, Placement place, Canvas& out, Chance& chance) {
    const auto notes = layer.find("notes");
    if (notes == layer.end()) return RenderOnce(layer, place, out, chance);
    for (const auto& note : *notes) {
        Placement copy = place;
        copy.at += note[0].get<double>();
        copy.semitones += note[1].get<float>();
        RenderOnce(layer, copy, out, chance);
    }
}

void RenderScatter(const json& scatter, Canvas& out, Chance& chance) {
    const int count = scatter.value("count", 0);
    const float seconds = static_cast<float>(out.frames) / kRate;
    for (int i = 0; i < count; ++i) {
        Placement place;
        place.at = chance.Between(0.0f, seconds);
        place.semitones = chance.Between(Pair(scatter, "semitones", 0.0f));
        place.gain = chance.Between(Pair(scatter, "gain", 1.0f));
        place.pan = chance.Between(Pair(scatter, "pan", 0.0f));
        RenderLayer(scatter["layer"], place, out, chance);
    }
}

// Semitones from A4 of a tone `tone` above the piece's root, in the voice's octave.
float Pitch(const json& music, const json& voice, float tone) {
    return static_cast<float>(music.value("root", 57) - 69) + tone + 12.0f * voice.value("octave", 0);
}

std::vector<float> Chord(const json& music, int bar) {
    const json& chords = music["chords"];
    const int perChord = music.value("barsPerChord", 1);
    return chords[static_cast<std::size_t>(bar / perChord) % chords.size()].get<std::vector<float>>();
}

// A calm piece: pad chords, a bass on chosen beats, an arpeggio walking the chord, and a melody
// drawn by chance from the scale (a phrase that comes back, a little changed, each time round).
void RenderMusic(const json& music, Canvas& out, Chance& chance) {
    const float beat = 60.0f / music.value("bpm", 60.0f);
    const float bar = 4 * beat;
    const int bars = music.value("bars", 16);
    const int perChord = music.value("barsPerChord", 1);
    for (int b = 0; b < bars; ++b) {
        const std::vector<float> chord = Chord(music, b);
        const double barStart = b * bar;
        if (const auto pad = music.find("pad"); pad != music.end() && b % perChord == 0) {
            // The chord as one voice whose partials are its tones: one envelope and one filter
            // for the lot, as a pad is played, at a quarter of the work of four voices.
            json voice = *pad;
            voice["dur"] = bar * perChord + Num(*pad, "release", 1.0f);
            json partials = json::array();
            for (float tone : chord) partials.push_back({std::pow(2.0f, (tone - chord[0]) / 12.0f), 1.0f});
            voice["partials"] = partials;
            RenderLayer(voice, At(barStart, Pitch(music, *pad, chord[0])), out, chance);
        }
        if (const auto bass = music.find("bass"); bass != music.end()) {
            for (const auto& at : (*bass)["beats"]) {
                RenderLayer(*bass, At(barStart + at.get<float>() * beat, Pitch(music, *bass, chord[0])), out, chance);
            }
        }
        if (const auto arp = music.find("arp"); arp != music.end()) {
            const float step = Num(*arp, "step", 0.5f) * beat;
            const auto pattern = (*arp)["pattern"].get<std::vector<int>>();
            const int steps = static_cast<int>(std::round(bar / step));
            for (int s = 0; s < steps; ++s) {
                const int index = pattern[static_cast<std::size_t>(s) % pattern.size()];
                const int octaveUp = index / static_cast<int>(chord.size());  // past the chord: its tones an octave up
                const float tone =
                    chord[static_cast<std::size_t>(index) % chord.size()] + 12.0f * static_cast<float>(octaveUp);
                const float accent = s % 4 == 0 ? 1.0f : 0.7f;
                RenderLayer(*arp, At(barStart + s * step, Pitch(music, *arp, tone), accent), out, chance);
            }
        }
    }
    const auto melody = music.find("melody");
    if (melody == music.end()) return;
    const auto scale = (*melody)["scale"].get<std::vector<float>>();
    const float step = Num(*melody, "step", 1.0f) * beat;
    const int stepsPerBar = static_cast<int>(std::round(bar / step));
    const int phraseBars = melody->value("phrase", 4);
    const float density = Num(*melody, "density", 0.4f);
    // One phrase of scale degrees (or rests), walked by small steps.
    std::vector<std::optional<int>> phrase;
    int degree = static_cast<int>(scale.size());
    for (int s = 0; s < phraseBars * stepsPerBar; ++s) {
        if (!chance.OneIn(s % stepsPerBar == 0 ? density + 0.3f : density)) {
            phrase.emplace_back();
            continue;
        }
        degree = std::clamp(degree + static_cast<int>(std::round(chance.Between(-2.4f, 2.4f))), 0,
                            2 * static_cast<int>(scale.size()) - 1);
        phrase.emplace_back(degree);
    }
    for (int b = 0; b < bars; ++b) {
        // Every second time round a few notes change, so the tune is familiar but not a loop.
        const bool varied = (b / phraseBars) % 2 == 1;
        for (int s = 0; s < stepsPerBar; ++s) {
            std::optional<int> note = phrase[static_cast<std::size_t>((b % phraseBars) * stepsPerBar + s)];
            if (varied && note && chance.OneIn(0.3f)) note = std::max(0, *note + (chance.OneIn(0.5f) ? 1 : -1));
            if (!note) continue;
            const std::size_t n = static_cast<std::size_t>(*note);
            const std::size_t octaveUp = n / scale.size();  // degrees past the scale: an octave up
            const float tone = scale[n % scale.size()] + 12.0f * static_cast<float>(octaveUp);
            RenderLayer(*melody, At(b * bar + s * step, Pitch(music, *melody, tone), chance.Between(0.75f, 1.0f)), out,
                        chance);
        }
    }
}

// A ping-pong echo with a darkening feedback. For a clip that wraps, the delay runs round the
// clip twice and only the second time is kept: the echoes at the start are those of the end.
void Echo(const json& echo, Canvas& out) {
    const long delay = std::max(1L, static_cast<long>(Num(echo, "time", 0.4f) * kRate));
    const float feedback = Num(echo, "feedback", 0.35f), mix = Num(echo, "mix", 0.3f);
    std::vector<float> left(static_cast<std::size_t>(delay)), right(static_cast<std::size_t>(delay));
    float dampLeft = 0, dampRight = 0;
    const int passes = out.wraps ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const bool keep = pass == passes - 1;
        for (long i = 0; i < out.frames; ++i) {
            // One count across both passes, so the line is where the end of the clip left it.
            const std::size_t k = static_cast<std::size_t>((pass * out.frames + i) % delay);
            const float inLeft = out.data[static_cast<std::size_t>(i * out.channels)];
            const float inRight = out.data[static_cast<std::size_t>(i * out.channels + out.channels - 1)];
            const float yl = left[k], yr = right[k];
            dampLeft += 0.35f * (yr - dampLeft);
            dampRight += 0.35f * (yl - dampRight);
            left[k] = 0.5f * (inLeft + inRight) + feedback * dampLeft;
            right[k] = feedback * dampRight;
            if (!keep) continue;
            if (out.channels == 1) {
                out.data[static_cast<std::size_t>(i)] += mix * 0.5f * (yl + yr);
            } else {
                out.data[static_cast<std::size_t>(2 * i)] += mix * yl;
                out.data[static_cast<std::size_t>(2 * i + 1)] += mix * yr;
            }
        }
    }
}

// Blends the `seam` frames rendered past the end into the opening, equal in power.
void CrossfadeSeam(Canvas& out, long length) {
    const long seam = out.frames - length;
    for (long i = 0; i < seam; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(seam);
        for (int c = 0; c < out.channels; ++c) {
            float& head = out.data[static_cast<std::size_t>(i * out.channels + c)];
            head = head * std::sqrt(w) +
                   out.data[static_cast<std::size_t>((length + i) * out.channels + c)] * std::sqrt(1 - w);
        }
    }
    out.data.resize(static_cast<std::size_t>(length * out.channels));
    out.frames = length;
}

// A clip that does not loop is let go over its last stretch (a quarter of it, at most half a
// second, on a raised-cosine curve), so a ringing bell or a last echo dies away instead of
// being cut off with a click.
void FadeOutEnd(Canvas& out) {
    const long fade = std::min(out.frames / 4, static_cast<long>(0.5f * kRate));
    for (long i = 0; i < fade; ++i) {
        const float t = static_cast<float>(i + 1) / static_cast<float>(fade);
        const float gain = 0.5f + 0.5f * std::cos(std::numbers::pi_v<float> * t);
        for (int c = 0; c < out.channels; ++c) {
            out.data[static_cast<std::size_t>((out.frames - fade + i) * out.channels + c)] *= gain;
        }
    }
}

void Normalise(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest <= 0 || peak <= 0) return;
    const float scale = peak / loudest;
    for (float& s : samples) s *= scale;
}

// How long the recipe's clip lasts: its length, or a piece's bars at its tempo.
float Seconds(const json& recipe) {
    if (const auto music = recipe.find("music"); music != recipe.end()) {
        return music->value("bars", 16) * 4 * 60.0f / music->value("bpm", 60.0f);
    }
    return Num(recipe, "length", 1.0f);
}

}  // namespace

ClipRef Outline(const json& recipe, const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->channels = recipe.value("channels", 1);
    clip->outlineFrames = std::max(1L, static_cast<long>(std::round(Seconds(recipe) * kRate)));
    return clip;
}

ClipRef Synthesize(const json& recipe, const std::string& name, const std::atomic<bool>* stop) {
    const json& music = recipe.contains("music") ? recipe["music"] : json::object();
    const float seconds = Seconds(recipe);
    const std::string seam = recipe.value("seam", "none");
    const float overrun = seam == "crossfade" ? Num(recipe, "seamLength", 2.0f) : 0.0f;
    const long length = static_cast<long>(std::round(seconds * kRate));
    Canvas canvas(recipe.value("channels", 1), length + static_cast<long>(overrun * kRate), seam == "fold", stop);
    Chance chance(recipe.value("seed", 1u));
    if (const auto layers = recipe.find("layers"); layers != recipe.end()) {
        for (const auto& layer : *layers) RenderLayer(layer, {}, canvas, chance);
    }
    if (const auto scatters = recipe.find("scatter"); scatters != recipe.end()) {
        for (const auto& scatter : *scatters) RenderScatter(scatter, canvas, chance);
    }
    if (!music.empty()) RenderMusic(music, canvas, chance);
    if (const auto echo = recipe.find("echo"); echo != recipe.end()) Echo(*echo, canvas);
    if (overrun > 0) CrossfadeSeam(canvas, length);
    if (seam == "none") FadeOutEnd(canvas);
    Normalise(canvas.data, Num(recipe, "peak", 0.9f));
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->channels = canvas.channels;
    clip->samples = std::move(canvas.data);
    return clip;
}

}  // namespace platform
