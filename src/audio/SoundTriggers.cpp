/*
 * Turns each sound request into calls on the playback, the splat player or the binaural tones,
 * once the player's settings allow it. The constructor subscribes to the settings, so a change
 * made while sounds play comes back through FollowSfx and FollowMusic, and inLevel_ decides how
 * they answer. The world's music and the start sound are long clips that are not waited for: the
 * music's recipe is kept in worldMusicWaiting_ until Update finds it made, while PlayStartSound
 * returns false so that it can be called again. Update has to run every frame, as it also moves
 * the start sound's fade-out.
 */
#include "audio/SoundTriggers.h"

#include <algorithm>

namespace audio {
namespace {
constexpr float kStartSoundFade = 1.5f;
constexpr float kSplatSourceVolume = 0.4f;
// A capture splats once for each of its seeds in the same frame: each is softer than a pop.
constexpr float kSplatScale = 0.5f;
constexpr float kVoiceVolume = 0.3f;
constexpr float kStartSoundVolume = 0.3f;
constexpr float kWorldMusicVolume = 0.45f;
constexpr float kWorldMusicFade = 3.0f;
}  // namespace

// The handlers capture this, so the object must stay at its address for as long as the connections
// live.
SoundTriggers::SoundTriggers(SoundPlayback& playback, SoundSettings& settings, unsigned seed)
    : playback_(playback),
      settings_(settings),
      chance_(seed),
      splatSource_(playback.mixer().AddPlayer("SplatSource")),
      startSound_(playback.mixer().AddPlayer("StartSound", platform::SoundKind::Ambience)),
      binaural_(playback.mixer(), playback.library().Get(playback.catalogue().binauralLeft),
                playback.library().Get(playback.catalogue().binauralRight)) {
    splatSource_.SetVolume(kSplatSourceVolume);
    connections_.push_back(settings_.sfxChanged.Connect([this](bool on) { FollowSfx(on); }));
    connections_.push_back(settings_.musicChanged.Connect([this](bool on) { FollowMusic(on); }));
    // Outside a level the change needs no action, because LevelBegin reads the level afresh.
    connections_.push_back(settings_.hypnoticChanged.Connect([this](float) {
        if (inLevel_) binaural_.SetVolume(BinauralLevel());
    }));
    // Each kind's volume is the mixer's gain for it, so it reaches what already plays.
    const auto followVolume = [this](platform::SoundKind kind) {
        playback_.mixer().SetKindGain(kind, settings_.volume(kind));
    };
    // The event reports only later changes, so each kind's gain is set once here from the settings
    // as they stand.
    for (int kind = 0; kind < platform::kSoundKinds; ++kind) followVolume(static_cast<platform::SoundKind>(kind));
    connections_.push_back(settings_.volumeChanged.Connect(followVolume));
}

void SoundTriggers::PlayEffect(int id) {
    if (settings_.sfxOn()) playback_.PlayNewSound(false, id);
}

void SoundTriggers::OneShot(const std::string& recipe, float scale) {
    if (settings_.sfxOn()) splatSource_.PlayOneShot(playback_.library().Get(recipe), scale);
}

// The empty check must come before the clamp, whose upper bound would otherwise be -1, below its
// lower one. With three tracks, world 7 plays track 2 and world -1 plays track 0.
void SoundTriggers::PlayWorldMusic() {
    const auto& tracks = playback_.catalogue().worldMusic;
    if (!settings_.musicOn() || tracks.empty()) return;
    const std::string& recipe =
        tracks[static_cast<std::size_t>(std::clamp(world_, 0, static_cast<int>(tracks.size()) - 1))];
    // The world's music is long: it is made in the background, after the short sounds still
    // waiting, and starts once it is there.
    if (platform::ClipRef clip = playback_.library().Ready(recipe)) {
        playback_.PlayCustomSound(true, clip, kWorldMusicVolume, 1.0f, true, kWorldMusicFade, 0.5f);
    } else {
        // Update watches for this recipe and then calls this method again, so the music setting
        // and the current world are looked at anew before anything starts.
        playback_.library().Request(recipe);
        worldMusicWaiting_ = recipe;
    }
}

// The quiet ambience is requested whatever the effects setting, since it takes the place of the
// world's ambience for the length of the level.
void SoundTriggers::LevelBegin() {
    inLevel_ = true;
    binaural_.BeginGame(BinauralLevel());
    PlayWorldMusic();
    playback_.PlayNewAmbienceSound(kQuietAmbience);
}

void SoundTriggers::Receive(const SoundRequest& request) {
    const bool sfx = settings_.sfxOn();
    switch (request.op) {
        case SoundOp::Effect: PlayEffect(request.id); break;
        // Skips the effects setting on purpose: this is the one effect request that plays while
        // effects are off.
        case SoundOp::ForcedEffect: playback_.PlayNewSound(false, request.id); break;
        case SoundOp::Music:
            if (settings_.musicOn()) playback_.PlayNewSound(true, request.id);
            break;
        case SoundOp::Ambience:
            if (sfx) playback_.PlayNewAmbienceSound(request.id);
            break;
        case SoundOp::Pop: {
            const auto& pops = playback_.catalogue().pops;
            // An id past the end takes the last pop: with four recipes, id 6 plays number 3.
            if (!pops.empty())
                OneShot(pops[static_cast<std::size_t>(std::clamp(request.id, 0, static_cast<int>(pops.size()) - 1))]);
            break;
        }
        case SoundOp::Splat: {
            const auto& splats = playback_.catalogue().splats;
            // OneShot checks the setting too, but leaving here also keeps currentSplat_ where it
            // is, so muted splats do not use up a turn.
            if (!sfx || splats.empty()) break;
            // With four recipes the turns run 0, 1, 2, 3 and back to 0.
            OneShot(splats[static_cast<std::size_t>(currentSplat_) % splats.size()], kSplatScale);
            currentSplat_ = (currentSplat_ + 1) % static_cast<int>(splats.size());
            break;
        }
        case SoundOp::OneSplat: OneShot(playback_.catalogue().splat, kSplatScale); break;
        case SoundOp::TapSFX: PlayEffect(static_cast<int>(Effect::InterfaceClick)); break;
        case SoundOp::Voice: {
            const auto& voices = playback_.catalogue().voices;
            // An empty list must leave before the pick below, where size() - 1 would wrap round to
            // a huge index.
            if (!sfx || voices.empty()) break;
            // The draw covers 0 to 99 inclusive and 0 to 31 go on, which is exactly 32 in 100.
            if (std::uniform_int_distribution<int>(0, 99)(chance_) >= kVoiceChance) break;
            const auto pick = std::uniform_int_distribution<std::size_t>(0, voices.size() - 1)(chance_);
            playback_.PlayCustomSound(false, playback_.library().Get(voices[pick]), kVoiceVolume, 1.0f, false, 0, 0);
            break;
        }
        case SoundOp::BinauralBeginGame: LevelBegin(); break;
        // Only the tones end here; the level's music and ambience keep going until other requests
        // change them.
        case SoundOp::BinauralEndGame:
            inLevel_ = false;
            binaural_.EndGame();
            break;
        case SoundOp::SetMusicLowPass: playback_.SetMusicLowPass(); break;
        case SoundOp::RemoveOldSound: playback_.RemoveOldSound(); break;
        case SoundOp::StopSound: playback_.StopSound(); break;
        case SoundOp::StopAmbientSound: playback_.StopAmbientSound(); break;
        case SoundOp::ContinueAmbience: playback_.ContinueAmbience(); break;
        case SoundOp::PlayWorldSound:
            if (sfx) playback_.PlayNewAmbienceSound(world_);
            break;
        case SoundOp::RemoveStartSFX:
            // Zero arms the fade that Update carries out; a start sound that is not playing leaves
            // it unarmed.
            if (startSound_.isPlaying()) startFade_ = 0;
            break;
        case SoundOp::PlayEndingTheme:
            if (settings_.musicOn()) playback_.PlayNewSound(true, kEndingTheme);
            break;
        case SoundOp::RewardSpawnSound: PlayEffect(kRewardSpawn); break;
    }
}

// Returns true with the effects off as well, because there is then no gust to wait for.
bool SoundTriggers::PlayStartSound() {
    if (!settings_.sfxOn()) return true;
    // A long gust: made in the background from start-up, it waits until it is there.
    platform::ClipRef gust = playback_.library().Ready(playback_.catalogue().startSound);
    if (gust == nullptr) return false;
    startSound_.SetClip(std::move(gust));
    startSound_.SetVolume(kStartSoundVolume);
    startSound_.Play();
    // Within a level the quiet ambience that LevelBegin chose must stay.
    if (!inLevel_) playback_.PlayNewAmbienceSound(world_);
    return true;
}

// In a level only the tones follow the setting: BinauralLevel gives 0 with effects off and the
// hypnotic volume with them on. The start sound and the world's ambience belong to the time
// outside a level.
void SoundTriggers::FollowSfx(bool on) {
    if (inLevel_) {
        binaural_.SetVolume(BinauralLevel());
        return;
    }
    if (on) {
        playback_.ContinueAmbience();
        PlayStartSound();
    } else {
        startSound_.Pause();
        playback_.PlayNewAmbienceSound(kQuietAmbience);
    }
}

void SoundTriggers::FollowMusic(bool on) {
    // Nothing to do outside a level, since PlayWorldMusic reads the setting when the next one
    // begins.
    if (!inLevel_) return;
    if (on) {
        playback_.PlayOldSound();
        PlayWorldMusic();
    } else {
        // Drops the wait for a track still being made; turning the music on again asks for it
        // anew.
        worldMusicWaiting_.clear();
        playback_.PlayNewSound(true, kQuietMusic);
    }
}

void SoundTriggers::Update(float deltaTime) {
    if (!worldMusicWaiting_.empty() && playback_.library().Ready(worldMusicWaiting_) != nullptr) {
        // Cleared before the call, because PlayWorldMusic may set it again if the world has
        // changed and the new track is not made yet.
        worldMusicWaiting_.clear();
        // A level that ended while its music was being made does not start it.
        if (inLevel_) PlayWorldMusic();
    }
    binaural_.Update(deltaTime);
    if (startFade_ < 0) return;
    startFade_ += deltaTime;
    // Halfway, at 0.75 s, the volume is 0.3 * 0.5 = 0.15. The max keeps it from going negative
    // when a long frame runs past the end.
    startSound_.SetVolume(kStartSoundVolume * std::max(0.0f, 1.0f - startFade_ / kStartSoundFade));
    if (startFade_ >= kStartSoundFade) {
        startSound_.Stop();
        startFade_ = -1;
    }
}

}  // namespace audio
