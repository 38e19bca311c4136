#pragma once
// The sound controller's work: effects on a pool of players with a pitch drawn from each
// entry's range, music and ambience cross-faded on their own pools with the hand-back to the
// remembered loop, clips made on demand (music and ambience in the background, so a request
// completes a few frames late), and the music's low-pass sweep while the board shuffles.
// Everything is driven by game time through Update; nothing here reads the player's settings.
#include <random>
#include <string>
#include <vector>

#include "audio/SoundCatalogue.h"
#include "audio/TrackPool.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/Mixer.h"

namespace audio {

class SoundPlayback {
public:
    // `seed` feeds the effects' pitch draws: the sound side has its own chance, never the game's.
    SoundPlayback(platform::Mixer& mixer, platform::ClipLibrary& library, SoundCatalogue catalogue, unsigned seed);

    void PlayNewSound(bool isMusic, int id, bool skipCheck = false, bool setToRemember = true);
    void PlayCustomSound(bool isMusic, const platform::ClipRef& clip, float volume, float pitch, bool loop, float fade,
                         float returnFade);
    void PlayNewAmbienceSound(int id, bool skipCheck = false, bool setToRemember = true);
    void StopSound() { music_.PauseAll(); }
    void PlayOldSound() { music_.PlayAll(); }
    void StopAmbientSound() { ambience_.PauseAll(); }
    void ContinueAmbience() { ambience_.PlayAll(); }
    void RemoveOldSound() { music_.ForgetRemembered(); }
    void RemoveOldAmbienceSound() { ambience_.ForgetRemembered(); }
    // Closes the music's low-pass from 22000 Hz to 1850 Hz and opens it again; a new sweep
    // takes over from one still running.
    void SetMusicLowPass();

    // One frame of game time: loads that finished start their tracks, fades and hand-backs move
    // on (music and ambience each on their own), the sweep moves on.
    void Update(float deltaTime);

    const TrackPool& music() const { return music_; }
    const TrackPool& ambience() const { return ambience_; }
    const std::vector<platform::AudioPlayer*>& effectPlayers() const { return effectPlayers_; }
    const SoundCatalogue& catalogue() const { return catalogue_; }
    platform::ClipLibrary& library() { return library_; }
    platform::Mixer& mixer() { return mixer_; }
    bool sweeping() const { return sweepTime_ >= 0; }

    float globalMusicVolume = 1.0f, globalSfxVolume = 1.0f, globalAmbienceVolume = 1.0f;
    float lowestLowPass = 1850.0f, highestLowPass = 22000.0f;
    static constexpr float kSweepSeconds = 2.2f;  // each way

private:
    struct PendingLoad {
        bool isMusic;
        int id;
        bool skipCheck;
        bool setToRemember;
    };
    void PlayTrack(bool isMusic, int id, bool skipCheck, bool setToRemember);
    platform::AudioPlayer& FreeEffectPlayer();
    void UpdateSweep(float deltaTime);

    platform::Mixer& mixer_;
    platform::ClipLibrary& library_;
    SoundCatalogue catalogue_;
    std::mt19937 chance_;
    TrackPool music_;
    TrackPool ambience_;
    std::vector<platform::AudioPlayer*> effectPlayers_;
    std::vector<PendingLoad> pending_;
    float sweepTime_ = -1;  // seconds into the running sweep; -1: none
};

}  // namespace audio
