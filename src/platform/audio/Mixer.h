#pragma once
// The mixer: every player made for the game, summed block by block into one stereo stream,
// gently limited so many loud voices at once round off instead of clipping. Each kind of sound
// (effects, music, ambience, tones) has its own gain on top of its players' volumes.
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "platform/audio/AudioPlayer.h"

namespace platform {

class Mixer {
public:
    // A new player; it lives as long as the mixer (pools reuse players, they never free them).
    AudioPlayer& AddPlayer(std::string name = {}, SoundKind kind = SoundKind::Effects);
    const std::deque<AudioPlayer>& players() const { return players_; }

    void SetMasterVolume(float volume) { master_ = volume; }
    // 0..1 for every player of that kind; a change glides over one block, as a volume does.
    void SetKindGain(SoundKind kind, float gain);
    float kindGain(SoundKind kind) const { return gains_[static_cast<std::size_t>(kind)]; }
    // Writes `frames` stereo frames (interleaved) of everything playing now.
    void Mix(float* out, int frames);
    // Moves every player on by `frames` frames without making a sound: for when nobody listens.
    void Advance(int frames);

private:
    std::deque<AudioPlayer> players_;  // a deque: players keep their address as more are added
    std::array<float, kSoundKinds> gains_{1, 1, 1, 1};
    std::array<float, kSoundKinds> appliedGains_{1, 1, 1, 1};  // the gains the last block ended at
    std::vector<float> kindBlock_;
    float master_ = 1.0f;
};

}  // namespace platform
