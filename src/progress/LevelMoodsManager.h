#pragma once
// The moods of the map: each world's backdrop, progress mushrooms, particles, ambience and level
// music. The manager switches the shown mood as the player looks at worlds, turns open worlds
// from grey to colour, shows the chosen world's progress, keeps one world's level music loaded
// at a time, and follows the player's music and effects toggles.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace platform {
class ResourceRequest;
}  // namespace platform

#include "progress/MapDream.h"

class DreamParent;
class MoodBase;

class LevelMoodsManager : public platform::Component {
public:
    static constexpr int kWorldCount = 8;
    static constexpr float kProgressPerLevel = 0.125f;  // eight levels fill a world's progress
    static constexpr float kParticleWaitLimit = 1.0f;   // seconds a mood change waits for its particles

    std::array<MoodBase*, kWorldCount> moods{};
    DreamParent* _Dream = nullptr;
    int LastMood = -1;
    int _worldNum = 0;
    std::string musicURL = "Music/";
    std::array<std::string, kWorldCount> worldClipsURL{"World0", "World1", "World2", "World3",
                                                       "World4", "World5", "World6", "World7"};
    std::optional<std::string> worldClips;  // the level music sheet loaded now
    int previousClip = -1;                  // the world whose music is loaded
    bool hasStarted = false;
    bool worldStateChanging = false;
    bool playingLevel = false;
    bool startSoundPlaying = false;

    // What the map's art reads: the world shown and whether it is open, the open worlds, the
    // shown world's progress in levels.
    int worldShown = 0;
    bool shownUnlocked = false;
    std::array<bool, kWorldCount> unlockedWorlds{};
    int justUnlockedWorld = -1;
    int progress = 0;

    void MStart();
    void SetUnlockedWorlds(const std::array<bool, kWorldCount>& unlocked, int justUnlocked = -1);
    void OpenWorld(int worldNum, bool fromWorldStart, bool unlocked);
    // `levelProgress` achieved levels of 0 to 8.
    void SetWorldLevelProgress(int levelProgress, int worldNum);
    void LevelBegin();
    void LevelEnd();
    void PlayWorldSound();
    void StopAmbientSounds();
    void RemoveAmbience() { StopAmbientSounds(); }
    void RemoveStartSFX();
    // The map's start sound and ambience stop: a level or the ending is on its way.
    void StopStartSound();
    void MusicToggle(bool isOn);
    void SFXToggle(bool isOn);

    bool WorldChanging() const { return worldStateChanging; }
    const MapDream* DreamBeforeLevel(int world, int level) const;
    const MapDream* DreamAfterLevel(int world, int level) const;
    MoodBase* Mood(int worldNum) const;
    // The level music routine runs (or waits for its sheet).
    bool MusicRunning() const { return musicPlaying_.IsRunning(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Routine StartSounds();
    platform::Routine ChangeMood(int worldNum, bool fromWorldStart, bool unlocked);
    platform::Routine LevelMusic(int worldNum);
    void RestartMusic();
    const MapDream* DreamAround(int world, int level, bool atStart) const;
    // Until the mood's particle object is active, for at most the wait limit; at once without one.
    platform::Until ParticlesOrTimeLimit(const MoodBase* mood) const;

    platform::RoutineHandle musicPlaying_;
    platform::RoutineHandle changing_;
    std::vector<platform::Connection> toggles_;
};
