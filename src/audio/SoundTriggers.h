#pragma once
// What the game's sound requests become: the player's settings applied (effects, ambience and
// custom effects follow the effects setting; music follows the music setting), the board's
// quick sounds (pops, the four capture splats in turn, the score's splat, the tap, a voice now
// and then as the girl throws), the binaural tones under a level, and the world's music during
// a level and its ambience outside one. The settings are read, never written, and followed as
// they change.
#include <random>
#include <string>
#include <vector>

#include "audio/BinauralTones.h"
#include "audio/SoundPlayback.h"
#include "audio/SoundRequest.h"
#include "audio/SoundSettings.h"
#include "platform/core/Event.h"

namespace audio {

class SoundTriggers {
public:
    SoundTriggers(SoundPlayback& playback, SoundSettings& settings, unsigned seed);

    void Receive(const SoundRequest& request);
    void Update(float deltaTime);
    // The map's start sound, a gust of night wind, with the world's ambience (outside a level);
    // false while the gust is still being made.
    bool PlayStartSound();

    // The world whose music and ambience play (the level being played says which).
    void SetWorld(int world) { world_ = world; }
    int currentSplat() const { return currentSplat_; }
    bool inLevel() const { return inLevel_; }
    const BinauralTones& binaural() const { return binaural_; }
    const platform::AudioPlayer& splatSource() const { return splatSource_; }

    static constexpr int kVoiceChance = 32;  // in 100 throws
    static constexpr int kQuietMusic = static_cast<int>(Music::Quiet);
    static constexpr int kQuietAmbience = static_cast<int>(Ambience::Quiet);
    static constexpr int kEndingTheme = 0;
    static constexpr int kRewardSpawn = 30;

private:
    // The static effect play: nothing while the effects are off.
    void PlayEffect(int id);
    void PlayWorldMusic();
    void LevelBegin();
    void FollowSfx(bool on);
    void FollowMusic(bool on);
    float BinauralLevel() const { return settings_.sfxOn() ? settings_.hypnoticVolume() : 0.0f; }
    void OneShot(const std::string& recipe, float scale = 1.0f);

    SoundPlayback& playback_;
    SoundSettings& settings_;
    std::mt19937 chance_;
    platform::AudioPlayer& splatSource_;
    platform::AudioPlayer& startSound_;
    BinauralTones binaural_;
    int currentSplat_ = 0;
    int world_ = 0;
    bool inLevel_ = false;
    std::string worldMusicWaiting_;  // the world's music being made, to start once it is there
    float startFade_ = -1;           // seconds into the start sound's fade-out; -1: none
    std::vector<platform::Connection> connections_;
};

}  // namespace audio
