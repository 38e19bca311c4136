#pragma once
// The mixer: every player made for the game, summed block by block into one stereo stream,
// gently limited so many loud voices at once round off instead of clipping.
#include <deque>
#include <string>

#include "platform/audio/AudioPlayer.h"

namespace platform {

class Mixer {
public:
    // A new player; it lives as long as the mixer (pools reuse players, they never free them).
    AudioPlayer& AddPlayer(std::string name = {});
    const std::deque<AudioPlayer>& players() const { return players_; }

    void SetMasterVolume(float volume) { master_ = volume; }
    // Writes `frames` stereo frames (interleaved) of everything playing now.
    void Mix(float* out, int frames);
    // Moves every player on by `frames` frames without making a sound: for when nobody listens.
    void Advance(int frames);

private:
    std::deque<AudioPlayer> players_;  // a deque: players keep their address as more are added
    float master_ = 1.0f;
};

}  // namespace platform
