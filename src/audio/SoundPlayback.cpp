/*
 * Starts effects on idle players at once, and passes tracks to the music or ambience pool, which
 * does the fading. Both keep their clip in the catalogue entry after the first use. A track whose
 * clip is not ready waits in pending_, and Update asks for it again each frame until it can start.
 * Update also drives the pools and the low-pass sweep, so none of these move without it.
 */
#include "audio/SoundPlayback.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/tween/Ease.h"

namespace audio {

SoundPlayback::SoundPlayback(platform::Mixer& mixer, platform::ClipLibrary& library, SoundCatalogue catalogue,
                             unsigned seed)
    : mixer_(mixer),
      library_(library),
      catalogue_(std::move(catalogue)),
      chance_(seed),
      music_(mixer, "Music", platform::SoundKind::Music, true),
      ambience_(mixer, "Ambience", platform::SoundKind::Ambience, false) {}

// Effects overlap rather than cut each other off: the list grows whenever all its players are busy
// and is not shrunk. A paused player counts as busy, since reusing it would lose the sound it
// holds.
platform::AudioPlayer& SoundPlayback::FreeEffectPlayer() {
    for (platform::AudioPlayer* player : effectPlayers_) {
        if (!player->isPlaying() && !player->isPaused()) return *player;
    }
    return *effectPlayers_.emplace_back(&mixer_.AddPlayer("SFX"));
}

void SoundPlayback::PlayNewSound(bool isMusic, int id, bool skipCheck, bool setToRemember) {
    if (isMusic) return PlayTrack(true, id, skipCheck, setToRemember);
    if (id < 0) return;
    if (id >= static_cast<int>(catalogue_.effects.size())) {
        platform::Log::Error("SFX id not found");
        return;
    }
    SfxEntry& entry = catalogue_.effects[static_cast<std::size_t>(id)];
    if (entry.clip == nullptr) entry.clip = library_.Get(entry.recipe);
    if (entry.clip == nullptr) return;  // an id the catalogue keeps silent
    platform::AudioPlayer& player = FreeEffectPlayer();
    player.Stop();
    player.SetClip(entry.clip);
    // Worked out once, at the start: this class does not carry a later change of globalSfxVolume
    // over to an effect already sounding, whereas track volumes are passed on every frame.
    player.SetVolume(std::clamp(globalSfxVolume, 0.0f, 1.0f) * entry.volume);
    player.SetPitch(std::uniform_real_distribution<float>(entry.pitchLowest, entry.pitchHighest)(chance_));
    player.SetLoop(false);
    player.Play();
}

void SoundPlayback::PlayNewAmbienceSound(int id, bool skipCheck, bool setToRemember) {
    PlayTrack(false, id, skipCheck, setToRemember);
}

void SoundPlayback::PlayTrack(bool isMusic, int id, bool skipCheck, bool setToRemember) {
    std::vector<TrackEntry>& entries = isMusic ? catalogue_.music : catalogue_.ambience;
    if (id < 0) return;
    if (isMusic && id == 13) return;  // a music id the game asks for and that never plays
    if (id >= static_cast<int>(entries.size())) {
        if (isMusic) platform::Log::Error("Music id not found");
        return;
    }
    TrackEntry& entry = entries[static_cast<std::size_t>(id)];
    if (entry.clip == nullptr) {
        if (entry.loadFailed) return;
        entry.clip = library_.Ready(entry.recipe);
        if (entry.clip == nullptr) {
            // A recipe the library does not have would keep the request waiting without end, so
            // the entry is marked and later requests for it return early.
            if (!library_.Has(entry.recipe)) {
                entry.loadFailed = true;
                return;
            }
            library_.Request(entry.recipe, /*urgent=*/true);
            // The request is kept with its flags, not its entry, and runs through PlayTrack again
            // from the top. The check against the current track is therefore made when the clip is
            // there, not when it was asked for.
            pending_.push_back({isMusic, id, skipCheck, setToRemember});
            return;
        }
    }
    TrackPool& pool = isMusic ? music_ : ambience_;
    // Asking again for the current track lets it play on instead of restarting it. The pitch
    // counts too, so the same clip at another pitch is a different track.
    if (!skipCheck && pool.IsCurrent(entry.clip, entry.pitch)) return;
    pool.Play({entry.clip, entry.volume, entry.pitch, entry.loop, entry.fadeTime, entry.returnFadeTime, setToRemember});
}

void SoundPlayback::PlayCustomSound(bool isMusic, const platform::ClipRef& clip, float volume, float pitch, bool loop,
                                    float fade, float returnFade) {
    if (clip == nullptr) return;
    // A custom effect plays once at a fixed pitch; loop and both fade times count only for music.
    if (!isMusic) {
        platform::AudioPlayer& player = FreeEffectPlayer();
        player.Stop();
        player.SetClip(clip);
        player.SetVolume(std::clamp(globalSfxVolume, 0.0f, 1.0f) * volume);
        player.SetPitch(pitch);
        player.SetLoop(false);
        player.Play();
        return;
    }
    // Compares the clip alone, so a new volume or pitch for the last track changes nothing.
    if (clip == music_.lastTrack()) return;
    music_.Play({clip, volume, pitch, loop, fade, returnFade, /*remember=*/true});
}

void SoundPlayback::SetMusicLowPass() {
    for (platform::AudioPlayer* player : music_.players()) player->lowPass().SetEnabled(true);
    sweepTime_ = 0;  // a sweep already running is replaced, so its end cannot cut this one short
    // A step of zero puts the cutoff at highestLowPass at once, so the filters do not start from
    // where an earlier sweep left them.
    UpdateSweep(0);
}

void SoundPlayback::UpdateSweep(float deltaTime) {
    if (sweepTime_ < 0) return;
    sweepTime_ += deltaTime;
    // Both legs are over after 4.4 s. The filters are switched off rather than left open at the
    // top.
    if (sweepTime_ >= 2 * kSweepSeconds) {
        sweepTime_ = -1;
        for (platform::AudioPlayer* player : music_.players()) player->lowPass().SetEnabled(false);
        return;
    }
    // Down with an ease-out curve, then the same way back up.
    const float leg = sweepTime_ < kSweepSeconds ? sweepTime_ : 2 * kSweepSeconds - sweepTime_;
    const float eased = platform::EaseValue(platform::Ease::OutCubic, leg / kSweepSeconds);
    // Halfway down, at 1.1 s, the eased value is 0.875 and the cutoff about 4369 Hz with the
    // default limits; at 3.3 s the leg is 1.1 s again and gives the same cutoff.
    const float cutoff = highestLowPass + (lowestLowPass - highestLowPass) * eased;
    for (platform::AudioPlayer* player : music_.players()) player->lowPass().SetCutoff(cutoff);
}

void SoundPlayback::Update(float deltaTime) {
    if (!pending_.empty()) {
        std::vector<PendingLoad> waiting;
        // PlayTrack puts a request that is still not ready back into pending_, which must not grow
        // while it is being looped over. Swapping first also means one try per request each frame,
        // with their order kept.
        waiting.swap(pending_);
        for (const PendingLoad& load : waiting) PlayTrack(load.isMusic, load.id, load.skipCheck, load.setToRemember);
    }
    // Music and ambience each go their own way: ambience fades even where no music ever played.
    music_.Update(deltaTime, globalMusicVolume);
    ambience_.Update(deltaTime, globalAmbienceVolume);
    UpdateSweep(deltaTime);
}

}  // namespace audio
