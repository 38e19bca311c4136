#include "progress/LevelMoodsManager.h"

void LevelMoodsManager::OpenWorld(int world, bool atStart, bool unlocked) {
    worldShown = world;
    shownAtStart = atStart;
    shownUnlocked = unlocked;
}

void LevelMoodsManager::SetUnlockedWorlds(const std::array<bool, kWorldCount>& unlocked, int justUnlocked) {
    unlockedWorlds = unlocked;
    justUnlockedWorld = justUnlocked;
}

void LevelMoodsManager::SetProgress(int worldProgress) { progress = worldProgress; }

void LevelMoodsManager::LevelBegin() { levelPlaying = true; }

void LevelMoodsManager::LevelEnd() { levelPlaying = false; }

void LevelMoodsManager::StopStartSound() { startSoundPlaying = false; }
