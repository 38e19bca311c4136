/*
 * Cross-fades tracks over a growing set of mixer players. Play only sets up a change: it starts
 * the new track silent, notes the volumes of whatever is sounding and resets the progress, and
 * Update then moves the volumes frame by frame. The player list and the two volume lists share one
 * index, which currentIndex_ and rememberedIndex_ also use, so entries are added together and
 * never removed.
 */
#include "audio/TrackPool.h"

#include <algorithm>

namespace audio {
namespace {
// Clamping t lets callers pass a fade progress that has run past 1 without overshooting the
// target.
float Lerp(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }
}  // namespace

TrackPool::TrackPool(platform::Mixer& mixer, std::string playerName, platform::SoundKind kind, bool withLowPass)
    : mixer_(mixer), playerName_(std::move(playerName)), kind_(kind), withLowPass_(withLowPass) {}

int TrackPool::FindFree() {
    for (std::size_t i = 0; i < players_.size(); ++i) {
        if (!players_[i]->isPlaying() && !players_[i]->isPaused()) return static_cast<int>(i);
    }
    platform::AudioPlayer& player = mixer_.AddPlayer(playerName_, kind_);
    if (withLowPass_) {
        player.lowPass().SetResonance(2.0f);
        player.lowPass().SetCutoff(22000.0f);
        player.lowPass().SetEnabled(false);
    }
    players_.push_back(&player);
    toVolumes_.push_back(1.0f);
    fromVolumes_.push_back(1.0f);
    return static_cast<int>(players_.size()) - 1;
}

// The pitch is compared exactly, so a track asked for at a slightly different pitch counts as
// another one. Before the first Play it is false, as lastTrack_ is null.
bool TrackPool::IsCurrent(const platform::ClipRef& clip, float pitch) const {
    return lastTrack_ != nullptr && lastTrack_ == clip && currentIndex_ >= 0 &&
           players_[static_cast<std::size_t>(currentIndex_)]->pitch() == pitch;
}

void TrackPool::Play(const TrackStart& start) {
    const int index = FindFree();
    platform::AudioPlayer& player = *players_[static_cast<std::size_t>(index)];
    player.Stop();
    player.SetClip(start.clip);
    player.SetVolume(0.0f);
    toVolumes_[static_cast<std::size_t>(index)] = start.volume;
    player.SetPitch(start.pitch);
    player.SetLoop(start.loop);
    player.Play();
    currentIndex_ = index;
    lastTrack_ = start.clip;
    handBackPending_ = false;
    // A negative time becomes a very short fade; zero is kept, and Update finishes it in one
    // frame.
    fade_ = start.fadeTime < 0 ? 0.001f : start.fadeTime;
    if (start.loop) {
        // A track that plays once never replaces the remembered one, which is what it hands back
        // to.
        if (start.remember) rememberedIndex_ = index;
    } else {
        // A 10 s clip at pitch 2 with a return fade of 0.5 s hands back after 4.5 s; a clip
        // shorter than its fade does so at the next Update.
        handBackTimer_ = 0;
        handBackPending_ = true;
        handBackFade_ = start.returnFadeTime;
        // The clip lasts its length divided by the pitch it plays at.
        handBackTime_ = std::max(static_cast<float>(start.clip->length()) / player.pitch() - handBackFade_, 0.0f);
    }
    // Must follow Play and the zero volume above, so that a reused slot fades in from 0 and not
    // from its previous track's starting volume.
    SetFromVolumes();
    fadeProgress_ = 0;
}

void TrackPool::SetFromVolumes() {
    for (std::size_t k = 0; k < players_.size(); ++k) {
        if (players_[k]->isPlaying()) fromVolumes_[k] = players_[k]->volume();
    }
}

void TrackPool::Update(float deltaTime, float globalVolume) {
    if (currentIndex_ < 0) return;
    const float factor = std::clamp(globalVolume, 0.0f, 1.0f);
    const std::size_t current = static_cast<std::size_t>(currentIndex_);
    if (fadeProgress_ < 1) {
        // A fade of no length is over at once, whatever the frame lasted.
        fadeProgress_ = fade_ > 0 ? fadeProgress_ + deltaTime / fade_ : 1.0f;
        for (std::size_t k = 0; k < players_.size(); ++k) {
            platform::AudioPlayer& player = *players_[k];
            if (!player.isPlaying()) continue;
            if (k == current) {
                // From 0 to 0.5, halfway through and with a global volume of 0.8, this gives 0.25
                // * 0.8 = 0.2.
                player.SetVolume(Lerp(0, Lerp(fromVolumes_[k], toVolumes_[k], fadeProgress_), factor));
                continue;
            }
            const float volume = Lerp(0, Lerp(fromVolumes_[k], 0, fadeProgress_), factor);
            player.SetVolume(volume);
            // The remembered track keeps running at volume 0, so the hand-back can raise it again
            // where it has got to. With a global volume of 0 the other fading tracks stop at once.
            if (volume <= 0 && static_cast<int>(k) != rememberedIndex_) player.Stop();
        }
    } else {
        // Set again every frame, so a change of the global volume is heard between fades too.
        players_[current]->SetVolume(Lerp(0, toVolumes_[current], factor));
    }
    if (!handBackPending_) return;
    handBackTimer_ += deltaTime;
    if (handBackTimer_ < handBackTime_) return;
    fadeProgress_ = 0;
    handBackPending_ = false;
    fade_ = handBackFade_;
    // Making the remembered player current turns the cross-fade round: it rises to its own target
    // while the ending track falls from its present volume.
    if (rememberedIndex_ >= 0) {
        currentIndex_ = rememberedIndex_;
        lastTrack_ = players_[static_cast<std::size_t>(rememberedIndex_)]->clip();
        SetFromVolumes();
    }
}

void TrackPool::PauseAll() {
    for (platform::AudioPlayer* player : players_) player->Pause();
}

void TrackPool::PlayAll() {
    for (platform::AudioPlayer* player : players_) player->Play();
}

}  // namespace audio
