/*
 * Runs the map's moods and sounds as coroutines. OpenWorld starts a mood change that takes the old
 * world's backdrop out, brings the new one in and waits for its particles. SetWorldLevelProgress
 * picks the world whose ambience and level music are used, so it has to come before LevelBegin for
 * the right music to load. The playingLevel flag decides which toggle matters: music during a
 * level, effects on the map.
 */
#include "progress/LevelMoodsManager.h"

#include "audio/SoundController.h"
#include "audio/SoundSettings.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/resources/ResourceRequest.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "progress/DreamParent.h"
#include "progress/MoodBase.h"

namespace {

constexpr float kStartDelay = 0.5f;
constexpr float kMoodExitWait = 0.3f;
constexpr audio::Effect kWorldClick{2};

audio::SoundController& Sound() { return audio::SoundController::Instance(); }
bool SfxOn() { return audio::SoundSettings::Current().sfxOn(); }

}  // namespace

platform::Until LevelMoodsManager::ParticlesOrTimeLimit(const MoodBase* mood) const {
    // A mood without a particle system gives a condition that is true at once, so the change goes
    // straight on.
    if (mood->pS == nullptr) return {[] { return true; }};
    const platform::GameObject* particles = mood->pS->gameObject();
    // The limit is a fixed moment on the world's clock: a wait begun at 12.0 seconds ends at 13.0
    // at the latest. The condition holds plain pointers, so the particle object and the world must
    // outlive the wait.
    const double giveUpAt = world().clock().time + kParticleWaitLimit;
    const platform::World* here = &world();
    return {[particles, giveUpAt, here] { return particles->activeInHierarchy() || here->clock().time >= giveUpAt; }};
}

void LevelMoodsManager::Awake() { StartRoutine(StartSounds()); }

void LevelMoodsManager::OnEnable() {
    auto& settings = audio::SoundSettings::Current();
    toggles_.push_back(settings.musicChanged.Connect([this](bool on) { MusicToggle(on); }));
    toggles_.push_back(settings.sfxChanged.Connect([this](bool on) { SFXToggle(on); }));
}

// Empties the list that OnEnable fills, so enabling again holds two connections and not four.
void LevelMoodsManager::OnDisable() { toggles_.clear(); }

// Until hasStarted is set, ChangeMood plays no ambience of its own. A world opened in the first
// half second therefore leaves the sound to this routine, which plays the one for _worldNum.
platform::Routine LevelMoodsManager::StartSounds() {
    co_await platform::Seconds{kStartDelay};
    if (SfxOn()) {
        startSoundPlaying = true;
        PlayWorldSound();
    }
    hasStarted = true;
}

void LevelMoodsManager::MStart() {
    for (MoodBase* mood : moods) {
        if (mood == nullptr) continue;
        // At speed zero the progress animation does not run by itself; it stays at the point where
        // SetWorldLevelProgress puts it.
        if (mood->_WorldProgressAnim != nullptr) mood->_WorldProgressAnim->SetSpeed(0);
        if (mood->_Anim != nullptr) mood->_Anim->SetEnabled(true);
        mood->hasParticle = mood->HasParticle();
    }
}

// Gives null for a number outside 0 to 7 as well as for an empty slot. LastMood starts at -1, so
// the first mood change finds no old mood to take out.
MoodBase* LevelMoodsManager::Mood(int worldNum) const {
    return worldNum >= 0 && worldNum < kWorldCount ? moods[static_cast<std::size_t>(worldNum)] : nullptr;
}

void LevelMoodsManager::SetUnlockedWorlds(const std::array<bool, kWorldCount>& unlocked, int justUnlocked) {
    unlockedWorlds = unlocked;
    justUnlockedWorld = justUnlocked;
    for (int i = 0; i < kWorldCount; ++i) {
        // With justUnlocked at -1 no index matches, so no world is shown as newly opened.
        if (MoodBase* mood = Mood(i)) mood->ShowUnlocked(unlocked[static_cast<std::size_t>(i)], i == justUnlocked);
    }
}

void LevelMoodsManager::OpenWorld(int worldNum, bool fromWorldStart, bool unlocked) {
    // The art reads these two fields, so they change at once, before the animated change has got
    // anywhere.
    worldShown = worldNum;
    shownUnlocked = unlocked;
    // A change still under way is stopped first, so that two routines never move the moods and
    // LastMood at the same time.
    if (changing_.IsRunning()) StopRoutine(changing_);
    changing_ = StartRoutine(ChangeMood(worldNum, fromWorldStart, unlocked));
}

platform::Routine LevelMoodsManager::ChangeMood(int worldNum, bool fromWorldStart, bool unlocked) {
    // The token is a local of the coroutine, so it lives across the waits below and until the
    // routine ends.
    platform::ActivityToken busy = world().activity().Hold("mood change");
    worldStateChanging = true;
    Sound().PlayNewSound(kWorldClick);
    if (hasStarted && SfxOn()) Sound().PlayNewAmbienceSound(audio::Ambience{worldNum});
    MoodBase* old = Mood(LastMood);
    // The exit is played when the player moves from one world to another, for example from 2 to 3.
    // It is skipped when the same world is opened again or when fromWorldStart is set.
    if (old != nullptr && LastMood != worldNum && !fromWorldStart) {
        old->HideMushrooms();
        old->SetParticleEffects(false, false);
        // Gives the mushrooms and particles 0.3 seconds to go before the backdrop switches to its
        // hidden state.
        co_await platform::Seconds{kMoodExitWait};
        if (old->_Anim != nullptr) old->_Anim->Play("world-state-hidden", 0);
    }
    MoodBase* mood = Mood(worldNum);
    // Opening the world already shown ends here, after the click and the ambience. The flag must
    // be cleared on this path too, or WorldChanging would stay true.
    if (mood == nullptr || worldNum == LastMood) {
        worldStateChanging = false;
        co_return;
    }
    mood->gameObject()->SetAsLastSibling();
    if (mood->_Anim != nullptr) mood->_Anim->Play("world-state-in", 0);
    for (platform::Animator* shroom : mood->Mushrooms()) shroom->SetTrigger("shroom-in");
    // The mood's particles come alive with its animation; a mood whose particle object never
    // comes (none made, or switched off) must not hold the map for ever.
    const platform::Until particlesCome = ParticlesOrTimeLimit(mood);
    co_await particlesCome;
    mood->SetParticleEffects(unlocked, true);
    // Recorded after the waits, so a change that is stopped early leaves LastMood at the world
    // shown before it.
    LastMood = worldNum;
    worldStateChanging = false;
}

void LevelMoodsManager::SetWorldLevelProgress(int levelProgress, int worldNum) {
    // Set even when the world has no mood, because the ambience and the level music are chosen by
    // this number.
    _worldNum = worldNum;
    progress = levelProgress;
    MoodBase* mood = Mood(worldNum);
    if (mood != nullptr && mood->_WorldProgressAnim != nullptr) {
        // The third argument is the point in the animation as a fraction: 3 levels give 3 * 0.125
        // = 0.375, and 8 give 1.0, the end.
        mood->_WorldProgressAnim->Play("world-progress", 0, static_cast<float>(levelProgress) * kProgressPerLevel);
    }
}

void LevelMoodsManager::LevelBegin() {
    RestartMusic();
    playingLevel = true;
    StopAmbientSounds();
}

void LevelMoodsManager::LevelEnd() { playingLevel = false; }

void LevelMoodsManager::PlayWorldSound() { Sound().PlayNewAmbienceSound(audio::Ambience{_worldNum}); }

void LevelMoodsManager::StopAmbientSounds() { Sound().PlayNewAmbienceSound(audio::Ambience::Quiet); }

void LevelMoodsManager::RemoveStartSFX() {
    // The flag lets the removal through once; later calls do nothing until a start sound is marked
    // again.
    if (!startSoundPlaying) return;
    startSoundPlaying = false;
    Sound().RemoveStartSFX();
}

void LevelMoodsManager::StopStartSound() {
    RemoveStartSFX();
    StopAmbientSounds();
}

void LevelMoodsManager::RestartMusic() {
    // Stops a routine that may still be waiting for another world's sheet, so a late load cannot
    // replace the newer one.
    if (musicPlaying_.IsRunning()) StopRoutine(musicPlaying_);
    musicPlaying_ = StartRoutine(LevelMusic(_worldNum));
}

platform::Routine LevelMoodsManager::LevelMusic(int worldNum) {
    if (worldNum < 0 || worldNum >= kWorldCount) {
        platform::Log::Warning("no level music for world " + std::to_string(worldNum));
        co_return;
    }
    const std::string path = musicURL + worldClipsURL[static_cast<std::size_t>(worldNum)];
    // The sheet of the same world is still in worldClips, so replaying its levels needs no load.
    // For world 3 the path is "Music/World3".
    if (worldNum != previousClip) {
        platform::ActivityToken loading = world().activity().Hold("level music");
        const std::shared_ptr<platform::ResourceRequest> request = platform::Resources::LoadTextAsync(path);
        // The condition holds its own share of the request, which keeps it alive for as long as
        // the wait checks it.
        const platform::Until loaded{[request] { return request->isDone(); }};
        co_await loaded;
        if (!request->text()) {
            // The level plays on in quiet rather than fail.
            platform::Log::Warning("the level music \"" + path + "\" is missing: the level plays without it");
            co_return;
        }
        worldClips = request->text();
    }
    // The sound side makes the sheet's music and loops it while the level plays.
    if (previousClip >= 0 && previousClip != worldNum) {
        // The old sheet is unloaded once the new one has arrived. A failed load returns earlier
        // and leaves previousClip alone, so the next level start tries again.
        platform::Resources::Unload(musicURL + worldClipsURL[static_cast<std::size_t>(previousClip)]);
    }
    previousClip = worldNum;
}

void LevelMoodsManager::MusicToggle(bool isOn) {
    // On the map there is no level music to switch; LevelBegin starts it when a level comes.
    if (!playingLevel) return;
    if (isOn) {
        RestartMusic();
    } else {
        if (musicPlaying_.IsRunning()) StopRoutine(musicPlaying_);
        Sound().PlayNewSound(audio::Music::Quiet);
    }
}

void LevelMoodsManager::SFXToggle(bool isOn) {
    // During a level the ambience is already quiet, and switching effects on must not bring the
    // map's sound back.
    if (playingLevel) return;
    if (isOn) {
        Sound().ContinueAmbience();
        startSoundPlaying = true;
        PlayWorldSound();
    } else {
        startSoundPlaying = false;
        StopAmbientSounds();
    }
}

const MapDream* LevelMoodsManager::DreamAround(int world, int level, bool atStart) const {
    // The check comes first, so DreamOf is asked just for dreams that should play; null tells the
    // caller to go on without one.
    if (_Dream == nullptr || !_Dream->GetShouldPlayDream(world, level, atStart)) return nullptr;
    return _Dream->DreamOf(world, level);
}

const MapDream* LevelMoodsManager::DreamBeforeLevel(int world, int level) const {
    return DreamAround(world, level, true);
}

const MapDream* LevelMoodsManager::DreamAfterLevel(int world, int level) const {
    return DreamAround(world, level, false);
}
