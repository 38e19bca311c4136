#pragma once
// The binaural tones under a level: a steady tone in each ear, a few hertz apart, faded in over
// 2 s when a level starts or continues and out over 2 s when it ends. Silent outside a level.
#include "platform/audio/Mixer.h"

namespace audio {

class BinauralTones {
public:
    BinauralTones(platform::Mixer& mixer, platform::ClipRef left, platform::ClipRef right);

    // Both ears from silence up to `volume` over the fade time; the players start.
    void BeginGame(float volume);
    // From where the volume is now down to silence; then both players stop.
    void EndGame();
    // At once, ending any fade.
    void SetVolume(float volume);
    void Update(float deltaTime);

    float volume() const { return left_.volume(); }
    bool playing() const { return left_.isPlaying(); }
    static constexpr float kFadeSeconds = 2.0f;

private:
    void SetBoth(float volume);

    platform::AudioPlayer& left_;
    platform::AudioPlayer& right_;
    float fadeFrom_ = 0, fadeTo_ = 0, fadeTime_ = -1;  // -1: no fade running
    bool stopAtEnd_ = false;
};

}  // namespace audio
