#pragma once
// What the map tells the level moods: the world shown (and whether it is the map's start), which
// worlds are unlocked (and which was just unlocked), the shown world's progress, and a level's
// beginning and end. The moods themselves (the scenery of each world, its sounds, the dreams)
// come later; until then this keeper only holds what it was told, so the map's calls have a
// receiver and the art can read what the map is showing.
#include <array>

#include "platform/scene/Component.h"

struct MapDream;

class LevelMoodsManager : public platform::Component {
public:
    static constexpr int kWorldCount = 8;

    int worldShown = 0;
    bool shownAtStart = false;  // the world was shown as the map started
    bool shownUnlocked = false;
    std::array<bool, kWorldCount> unlockedWorlds{};
    int justUnlockedWorld = -1;
    int progress = 0;           // leading achieved levels of the world shown
    bool levelPlaying = false;  // between LevelBegin and LevelEnd
    bool startSoundPlaying = true;

    // The map shows `world`'s colours.
    void OpenWorld(int world, bool atStart, bool unlocked);
    // The unlocked flags of the eight worlds; `justUnlocked` is the world a win has just opened
    // (or -1).
    void SetUnlockedWorlds(const std::array<bool, kWorldCount>& unlocked, int justUnlocked = -1);
    void SetProgress(int worldProgress);
    void LevelBegin();
    void LevelEnd();
    // The map's start sound and ambience.
    void StopStartSound();
    // Whether the moods are in the middle of changing world (the map waits for them).
    bool WorldChanging() const { return false; }
    // The dream that plays before or after a level: none until dreams exist.
    const MapDream* DreamBeforeLevel(int /*world*/, int /*level*/) const { return nullptr; }
    const MapDream* DreamAfterLevel(int /*world*/, int /*level*/) const { return nullptr; }
};
