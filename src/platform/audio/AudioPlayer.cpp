#include "platform/audio/AudioPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

void AudioPlayer::SetClip(ClipRef clip) {
    clip_ = std::move(clip);
    main_ = Voice{clip_, 0, 1};
    playing_ = paused_ = false;
}

void AudioPlayer::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioPlayer::SetPitch(float pitch) {
    // A pitch of 0 or less would stand still or run backwards; the quietest sensible rate holds.
    pitch_ = std::clamp(pitch, 0.01f, 8.0f);
}

void AudioPlayer::SetPan(float pan) { pan_ = std::clamp(pan, -1.0f, 1.0f); }

void AudioPlayer::Play() {
    if (clip_ == nullptr) return;
    // A player that starts from silence starts at its volume, not from the last block's.
    if (!isPlaying()) appliedVolume_ = volume_;
    if (!playing_ && !paused_) main_ = Voice{clip_, 0, 1};
    playing_ = true;
    paused_ = false;
}

void AudioPlayer::Pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void AudioPlayer::Stop() {
    playing_ = paused_ = false;
    main_.position = 0;
    oneShots_.clear();
}

void AudioPlayer::PlayOneShot(ClipRef clip, float volumeScale) {
    if (clip == nullptr) return;
    if (!isPlaying()) appliedVolume_ = volume_;
    oneShots_.push_back(Voice{std::move(clip), 0, volumeScale});
}

double AudioPlayer::time() const { return main_.position / kAudioRate; }

namespace {
// Adds `frames` frames of `clip` from `position` on, `step` clip frames per output frame, to
// `scratch`; stops early at the end of a clip that does not loop. Answers how many were made.
template <int Channels>
int RenderFrames(const AudioClip& clip, double& position, double step, bool loops, float gain, float* scratch,
                 int frames) {
    const float* data = clip.samples.data();
    const long length = clip.frames();
    int i = 0;
    while (i < frames) {
        if (position >= static_cast<double>(length)) {
            if (!loops) return i;
            position = std::fmod(position, static_cast<double>(length));
        }
        if (position < static_cast<double>(length - 1)) {
            // As many frames as lie before the clip's last frame, in one tight run.
            const double room = (static_cast<double>(length - 1) - position) / step;
            const int run = std::min(frames - i, std::max(1, static_cast<int>(room)));
            if (step == 1.0 && position == std::floor(position)) {
                // At the clip's own rate on a whole frame: a plain copy, which vectorises.
                const float* a = data + static_cast<long>(position) * Channels;
                for (int k = 0; k < run; ++k) {
                    scratch[2 * (i + k)] += gain * a[k * Channels];
                    scratch[2 * (i + k) + 1] += gain * a[k * Channels + (Channels == 2 ? 1 : 0)];
                }
                i += run;
                position += run;
                continue;
            }
            // The position in fixed point (32 bits of fraction) within the run: whole frame and
            // fraction without a conversion from floating point at every frame.
            constexpr double kOne = 4294967296.0;
            const std::uint64_t fixedStep = static_cast<std::uint64_t>(step * kOne);
            std::uint64_t fixed = static_cast<std::uint64_t>(position * kOne);
            for (int k = 0; k < run; ++k, ++i) {
                const float* a = data + static_cast<long>(fixed >> 32) * Channels;
                const float fraction = static_cast<float>(fixed & 0xffffffffu) * static_cast<float>(1.0 / kOne);
                const float left = a[0] + (a[Channels] - a[0]) * fraction;
                scratch[2 * i] += gain * left;
                if constexpr (Channels == 2) {
                    scratch[2 * i + 1] += gain * (a[1] + (a[3] - a[1]) * fraction);
                } else {
                    scratch[2 * i + 1] += gain * left;
                }
                fixed += fixedStep;
            }
            position = static_cast<double>(fixed) / kOne;
            continue;
        }
        // The last frame leads to the first when the clip loops, so the seam is like any other.
        const long at = static_cast<long>(position);
        const float fraction = static_cast<float>(position - static_cast<double>(at));
        const long next = loops ? 0 : at;
        for (int c = 0; c < 2; ++c) {
            const int ch = Channels == 2 ? c : 0;
            const float a = data[at * Channels + ch], b = data[next * Channels + ch];
            scratch[2 * i + c] += gain * (a + (b - a) * fraction);
        }
        position += step;
        ++i;
    }
    return i;
}
}  // namespace

bool AudioPlayer::Advance(Voice& voice, bool loops, int frames) const {
    const double length = static_cast<double>(voice.clip->frames());
    voice.position += pitch_ * frames;
    if (voice.position < length) return true;
    if (!loops || length == 0) return false;
    voice.position = std::fmod(voice.position, length);
    return true;
}

bool AudioPlayer::Render(Voice& voice, bool loops, float* scratch, int frames) const {
    const AudioClip& clip = *voice.clip;
    if (clip.frames() == 0) return false;
    if (clip.outline()) return Advance(voice, loops, frames);
    const int made = clip.channels == 2
                         ? RenderFrames<2>(clip, voice.position, pitch_, loops, voice.gain, scratch, frames)
                         : RenderFrames<1>(clip, voice.position, pitch_, loops, voice.gain, scratch, frames);
    return made == frames;
}

void AudioPlayer::Skip(int frames) {
    if (!isPlaying() || frames <= 0) return;
    if (playing_ && !Advance(main_, loop_, frames)) {
        playing_ = false;
        main_.position = 0;
    }
    std::erase_if(oneShots_, [&](Voice& voice) { return !Advance(voice, false, frames); });
    appliedVolume_ = volume_;
}

void AudioPlayer::MixInto(float* out, int frames) {
    if (!isPlaying() || frames <= 0) return;
    // A silent player (a fade at its end, a quiet track) only keeps its place.
    if (volume_ == 0 && appliedVolume_ == 0) return Skip(frames);
    scratch_.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
    if (playing_ && !Render(main_, loop_, scratch_.data(), frames)) {
        playing_ = false;
        main_.position = 0;
    }
    std::erase_if(oneShots_, [&](Voice& voice) { return !Render(voice, false, scratch_.data(), frames); });
    // Equal-power pan: the centre is as loud as either side.
    const float angle = (pan_ + 1.0f) * 0.25f * 3.14159265f;
    const float leftGain = std::cos(angle) * 1.41421356f, rightGain = std::sin(angle) * 1.41421356f;
    const float panLeft = std::min(leftGain, 1.0f), panRight = std::min(rightGain, 1.0f);
    const float from = appliedVolume_, step = (volume_ - appliedVolume_) / static_cast<float>(frames);
    if (lowPass_.enabled()) {
        for (int i = 0; i < frames; ++i) lowPass_.Process(scratch_[2 * i], scratch_[2 * i + 1]);
    }
    for (int i = 0; i < frames; ++i) {
        const float left = scratch_[2 * i], right = scratch_[2 * i + 1];
        const float gain = from + step * static_cast<float>(i + 1);
        out[2 * i] += left * gain * panLeft;
        out[2 * i + 1] += right * gain * panRight;
    }
    appliedVolume_ = volume_;
}

}  // namespace platform
