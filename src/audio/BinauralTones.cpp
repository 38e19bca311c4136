/*
 * Plays one looping clip per ear, panned hard left and right, under a single volume ramp.
 * BeginGame and EndGame only set where the ramp starts and ends and restart its clock; Update then
 * moves both ears along it, and stops the players once a downward ramp is done.
 */
#include "audio/BinauralTones.h"

#include <algorithm>

namespace audio {

BinauralTones::BinauralTones(platform::Mixer& mixer, platform::ClipRef left, platform::ClipRef right)
    : left_(mixer.AddPlayer("LeftEar", platform::SoundKind::Tones)),
      right_(mixer.AddPlayer("RightEar", platform::SoundKind::Tones)) {
    for (auto [player, clip, pan] : {std::tuple{&left_, &left, -1.0f}, std::tuple{&right_, &right, 1.0f}}) {
        player->SetClip(*clip);
        player->SetLoop(true);
        player->SetPan(pan);
    }
    SetBoth(0);
}

void BinauralTones::SetBoth(float volume) {
    left_.SetVolume(volume);
    right_.SetVolume(volume);
}

void BinauralTones::BeginGame(float volume) {
    SetBoth(0);
    fadeFrom_ = 0;
    fadeTo_ = volume;
    fadeTime_ = 0;
    stopAtEnd_ = false;
    left_.Play();
    right_.Play();
}

void BinauralTones::EndGame() {
    // Starts from the present volume so that an end during the fade-in makes no jump: 1 s into a
    // fade to 0.8 it goes down from 0.4.
    fadeFrom_ = right_.volume();
    fadeTo_ = 0;
    fadeTime_ = 0;
    stopAtEnd_ = true;
}

void BinauralTones::SetVolume(float volume) {
    // A ramp left running would overwrite this volume at the next Update.
    fadeTime_ = -1;
    SetBoth(volume);
}

void BinauralTones::Update(float deltaTime) {
    if (fadeTime_ < 0) return;
    fadeTime_ += deltaTime;
    const float t = std::min(fadeTime_ / kFadeSeconds, 1.0f);
    SetBoth(fadeFrom_ + (fadeTo_ - fadeFrom_) * t);
    if (t < 1) return;
    fadeTime_ = -1;
    if (!stopAtEnd_) return;
    left_.Stop();
    right_.Stop();
    SetBoth(0);
}

}  // namespace audio
