#include "progress/LevelStatManagerBase.h"

#include <algorithm>
#include <cstdint>

#include "board/LevelStat.h"
#include "platform/core/Log.h"
#include "platform/core/WorldLocal.h"
#include "platform/scene/GameObject.h"
#include "progress/GameControl.h"
#include "progress/GameMode.h"
#include "progress/LevelProgress.h"
#include "progress/PlayServiceManager.h"
#include "progress/SaveKeys.h"
#include "progress/SaveRecords.h"
#include "progress/SaveStores.h"

namespace {

constexpr const char* kWorldUnlocked = "worldUnlocked";
constexpr const char* kAllLevelsComplete = "allLevelsComplete";

// The two world files are separate, so the pair about to be written is noted first in one file
// of its own (bit 0 unlocked, bit 1 complete) and removed once both are written: a game stopped
// between the two files finishes the pair at its next start instead of keeping half of it.
std::string PendingPairFile(int world) { return "Levels/Worlds/World" + std::to_string(world) + "pendingPair.es"; }

std::int32_t PackPair(bool unlocked, bool complete) { return (unlocked ? 1 : 0) | (complete ? 2 : 0); }

const platform::WorldLocal<std::vector<LevelStatManagerBase*>> gLive;  // the current game's worlds

std::vector<LevelStatManagerBase*>& Live() { return gLive.get(); }

}  // namespace

void LevelStatManagerBase::Awake() { Live().push_back(this); }

void LevelStatManagerBase::OnDestroy() {
    *alive_ = false;
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

LevelStatManagerBase* LevelStatManagerBase::AddTo(platform::GameObject* object) {
    return object->AddComponent<LevelStatManager>();
}

LevelStatManagerBase* LevelStatManagerBase::ForWorld(int worldNum) {
    if (worldNum < 0) return nullptr;
    for (LevelStatManagerBase* manager : Live()) {
        if (manager->world_num == worldNum) return manager;
    }
    return nullptr;
}

std::vector<LevelStatManagerBase*> LevelStatManagerBase::Worlds() {
    std::vector<LevelStatManagerBase*> worlds;
    for (LevelStatManagerBase* manager : Live()) {
        if (manager->world_num >= 0) worlds.push_back(manager);
    }
    std::sort(worlds.begin(), worlds.end(), [](auto* a, auto* b) { return a->world_num < b->world_num; });
    return worlds;
}

void LevelStatManagerBase::MStart(int worldNum, std::function<void()> levelCompleteA,
                                  std::function<void()> worldMActionPlayGame,
                                  std::function<void(bool, bool)> levelFinished) {
    _LevelCompleteAction = std::move(levelCompleteA);
    WorldMActionPlayGame = std::move(worldMActionPlayGame);
    LevelFinished = std::move(levelFinished);
    world_num = worldNum;
    CollectLevels();
    ILoadMethod();
    for (int i = 0; i < LevelCount(); ++i) ProgressOf(i)->ILoadMethod();
}

void LevelStatManagerBase::CollectLevels() {
    levels.clear();
    for (platform::GameObject* child : gameObject()->children()) {
        LevelStat* level = child->CompareTag("Level") ? child->GetComponent<LevelStat>() : nullptr;
        if (level == nullptr) {
            // Every child of a world keeper is meant to be a level; anything else is left out
            // rather than leaving a hole in the world.
            platform::Log::Warning("world " + std::to_string(world_num) + ": \"" + child->name() +
                                   "\" is not a level record and is left out");
            continue;
        }
        LevelProgress::For(*level);
        levels.push_back(level);
    }
}

LevelStat* LevelStatManagerBase::Level(int index) const {
    if (index < 0 || index >= LevelCount()) return nullptr;
    return levels[static_cast<std::size_t>(index)];
}

LevelProgress* LevelStatManagerBase::ProgressOf(int index) const {
    LevelStat* level = Level(index);
    return level == nullptr ? nullptr : LevelProgress::For(*level);
}

int LevelStatManagerBase::currentWorldProgress() const {
    int progress = 0;
    while (progress < LevelCount() && levels[static_cast<std::size_t>(progress)]->levelAcheived) ++progress;
    return progress;
}

bool LevelStatManagerBase::AllLevelsComplete() const {
    // A world without levels is never complete by its progress, or it would unlock the next.
    return allLevelsComplete || (LevelCount() > 0 && currentWorldProgress() >= LevelCount());
}

int LevelStatManagerBase::FindNextLevel() const {
    for (int i = 0; i < LevelCount(); ++i) {
        const LevelStat* level = levels[static_cast<std::size_t>(i)];
        if (level->levelUnlocked && !level->levelAcheived) return i;
    }
    return -1;
}

int LevelStatManagerBase::worldStarsAchieved() const {
    int stars = 0;
    for (int i = 0; i < LevelCount(); ++i) stars += ProgressOf(i)->numberOfStarsAchieved();
    return stars;
}

bool LevelStatManagerBase::ShowLevel(int levelStat) {
    LevelStat* level = Level(levelStat);
    if (level == nullptr) {
        platform::Log::Error("world " + std::to_string(world_num) + " has no level " + std::to_string(levelStat));
        return false;
    }
    GameMode* mode = GameControl::control != nullptr ? GameControl::control->GMode() : nullptr;
    if (mode == nullptr) mode = GameMode::instance;
    if (mode == nullptr) {
        platform::Log::Error("no game mode to start level " + std::to_string(world_num) + "_" +
                             std::to_string(levelStat));
        return false;
    }
    colourNumber = 0;
    LastPlayedLevel = levelStat;
    if (WorldMActionPlayGame) WorldMActionPlayGame();
    std::weak_ptr<bool> alive = alive_;
    mode->SetLevelForGame(
        level,
        [this, alive](bool win, int lvl, bool menu) {
            if (auto a = alive.lock(); a && *a) LevelComplete(win, lvl, menu);
        },
        [this, alive](int lvl) {
            if (auto a = alive.lock(); a && *a) LevelStateSave(lvl);
        });
    mode->BeginGame();
    return true;
}

void LevelStatManagerBase::LevelStateSave(int curLvlNum) {
    colourNumber = 1;
    const int lastIndex = LevelCount() - 1;
    // The first and the last branch both complete the world, but the middle one must be asked in
    // between: a finished world never unlocks a level again.
    if (currentWorldProgress() >= LevelCount()) {  // NOLINT(bugprone-branch-clone)
        allLevelsComplete = true;
    } else if (curLvlNum >= 0 && curLvlNum < lastIndex) {
        LevelStat* next = Level(curLvlNum + 1);
        next->levelUnlocked = true;
        ProgressOf(curLvlNum + 1)->ISaveMethod();
    } else if (curLvlNum == lastIndex) {
        allLevelsComplete = true;
    }
    ISaveMethod();
}

void LevelStatManagerBase::LevelComplete(bool win, int /*curLvlNum*/, bool menu) {
    if (win) {
        if (_LevelCompleteAction) _LevelCompleteAction();
    } else {
        colourNumber = menu ? 0 : 2;
        if (LevelFinished) LevelFinished(menu, true);
    }
    ISaveMethod();
    // A win may have completed a world or filled it with flowers.
    if (win) PlayServiceManager::ReportProgress();
}

void LevelStatManagerBase::ActivateWorld() {
    worldUnlocked = true;
    if (LevelStat* first = Level(0)) {
        first->levelUnlocked = true;
        ProgressOf(0)->ISaveMethod();
    }
    ISaveMethod();
}

void LevelStatManagerBase::LoggedInFromGame() {
    ILoadMethod();
    for (int i = 0; i < LevelCount(); ++i) ProgressOf(i)->ILoadMethod();
}

void LevelStatManagerBase::ISaveMethod() {
    const std::string pending = SaveKeys::File(PendingPairFile(world_num));
    SaveStores::LegacySave(pending, PackPair(worldUnlocked, allLevelsComplete));
    // Both stores before the note goes: the sealed twin is the one believed when they disagree.
    SaveLegacyPair();
    SaveKeyedData();
    SaveStores::LegacyDelete(pending);
}

void LevelStatManagerBase::SaveLegacyPair() {
    const std::string& password = GameControl::Password();
    SaveStores::LegacySave(SaveKeys::Obfuscated(SaveKeys::WorldUnlockedFile(world_num), kWorldUnlocked, password),
                           worldUnlocked);
    SaveStores::LegacySave(SaveKeys::Obfuscated(SaveKeys::WorldCompleteFile(world_num), kAllLevelsComplete, password),
                           allLevelsComplete);
}

void LevelStatManagerBase::FinishPendingPair() {
    const std::string pending = SaveKeys::File(PendingPairFile(world_num));
    if (!SaveStores::LegacyExists(pending)) return;
    const std::int32_t pair = SaveStores::LegacyLoadInt(pending, -1);
    if (pair >= 0 && pair <= 3) {
        platform::Log::Warning("world " + std::to_string(world_num) + ": finishing a save that was cut short");
        worldUnlocked = (pair & 1) != 0;
        allLevelsComplete = (pair & 2) != 0;
        SaveLegacyPair();
        SaveKeyedData();
    }
    SaveStores::LegacyDelete(pending);
}

void LevelStatManagerBase::SaveKeyedData() {
    SaveStores::StoreSave(kWorldUnlocked, worldUnlocked, SaveKeys::StoreFile(SaveKeys::WorldUnlockedFile(world_num)),
                          GameControl::GetSaveSettings());
    SaveStores::StoreSave(kAllLevelsComplete, allLevelsComplete,
                          SaveKeys::StoreFile(SaveKeys::WorldCompleteFile(world_num)), GameControl::GetSaveSettings());
}

void LevelStatManagerBase::SetDefaultValues() {
    allLevelsComplete = false;
    // The first world is open from the start; the others keep the state they were authored with.
    if (world_num == 0) worldUnlocked = true;
    ISaveMethod();
}

void LevelStatManagerBase::ILoadMethod() {
    FinishPendingPair();
    const std::string& password = GameControl::Password();
    if (!SaveStores::LegacyExists(SaveKeys::File(SaveKeys::WorldUnlockedFile(world_num)))) {
        // Without the world-unlocked file a lone world-complete file is what a reset leaves: the
        // first-run values rewrite both.
        SetDefaultValues();
        return;
    }
    worldUnlocked = SaveStores::LegacyLoadBool(
        SaveKeys::Obfuscated(SaveKeys::WorldUnlockedFile(world_num), kWorldUnlocked, password), worldUnlocked);
    const std::string completeKey =
        SaveKeys::Obfuscated(SaveKeys::WorldCompleteFile(world_num), kAllLevelsComplete, password);
    if (SaveStores::LegacyExists(SaveKeys::File(SaveKeys::WorldCompleteFile(world_num)))) {
        allLevelsComplete = SaveStores::LegacyLoadBool(completeKey, allLevelsComplete);
    } else {
        // A lone world-unlocked file (left by an older game stopped between the two files): the
        // world stays open and takes the first-run completion; a world whose levels are all won
        // still counts as complete by its progress.
        platform::Log::Warning("world " + std::to_string(world_num) + ": the world-complete file is missing; " +
                               "it is written again");
        allLevelsComplete = false;
        SaveStores::LegacySave(completeKey, allLevelsComplete);
    }
    SaveKeyedData();
}

void LevelStatManagerBase::IResetSave() {
    const std::string file = SaveKeys::WorldUnlockedFile(world_num);
    SaveStores::LegacyDelete(SaveKeys::File(file));
    SaveStores::StoreDelete(SaveKeys::StoreFile(file));
    SaveStores::LegacyDelete(SaveKeys::File(PendingPairFile(world_num)));
    for (int i = 0; i < LevelCount(); ++i) ProgressOf(i)->IResetSave();
}

SavingSystem::SnapshotRecord LevelStatManagerBase::IGetAttributes() const {
    return LevelStatManagerData{worldUnlocked, allLevelsComplete}.ToRecord();
}

bool LevelStatManagerBase::ISetAttributes(const SavingSystem::SnapshotRecord& record) {
    const std::optional<LevelStatManagerData> data = LevelStatManagerData::FromRecord(record);
    if (!data) {
        platform::Log::Error("a world takes a LevelStatManagerData record, not \"" + record.type + "\"");
        return false;
    }
    worldUnlocked = data->_worldUnlocked;
    allLevelsComplete = data->_allLevelsComplete;
    return true;
}
