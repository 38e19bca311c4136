#pragma once
// A pool of players for music or ambience: a new track fades in on a free player while every
// other playing track of the pool fades out and stops; a track that does not loop hands back to
// the remembered looping track shortly before it ends. Players are made on demand and reused.
#include <string>
#include <vector>

#include "platform/audio/Mixer.h"

namespace audio {

struct TrackStart {
    platform::ClipRef clip;
    float volume = 0.5f;
    float pitch = 1.0f;
    bool loop = true;
    float fadeTime = 0.5f;
    float returnFadeTime = 0.5f;
    bool remember = true;  // a looping track becomes the one to hand back to
};

class TrackPool {
public:
    // `playerName` names the players ("Music", "Ambience"), of that kind; music players carry a
    // low-pass.
    TrackPool(platform::Mixer& mixer, std::string playerName, platform::SoundKind kind, bool withLowPass);

    // The track plays already: the same clip at the same pitch on the current player.
    bool IsCurrent(const platform::ClipRef& clip, float pitch) const;
    void Play(const TrackStart& start);
    // One frame: the cross-fade, then the hand-back. `globalVolume` scales every volume.
    void Update(float deltaTime, float globalVolume);

    void PauseAll();
    void PlayAll();  // paused players resume, stopped ones start again
    void ForgetRemembered() { rememberedIndex_ = -1; }

    const std::vector<platform::AudioPlayer*>& players() const { return players_; }
    int currentIndex() const { return currentIndex_; }
    int rememberedIndex() const { return rememberedIndex_; }
    const platform::ClipRef& lastTrack() const { return lastTrack_; }

private:
    // The first player neither playing nor paused (a paused player still holds its track), or a
    // new one.
    int FindFree();
    void SetFromVolumes();

    platform::Mixer& mixer_;
    std::string playerName_;
    platform::SoundKind kind_;
    bool withLowPass_;
    std::vector<platform::AudioPlayer*> players_;
    std::vector<float> toVolumes_, fromVolumes_;
    int currentIndex_ = -1;
    float fade_ = 0.5f;
    float fadeProgress_ = 1.0f;  // 0 to 1 across a cross-fade; 1 and above: steady
    bool handBackPending_ = false;
    float handBackFade_ = 0.5f;
    float handBackTimer_ = 0;
    float handBackTime_ = 0;
    int rememberedIndex_ = -1;
    platform::ClipRef lastTrack_;
};

}  // namespace audio
