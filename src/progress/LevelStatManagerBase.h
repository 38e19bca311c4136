#pragma once
// The world-map half of a world's level keeper: the world's levels (its children tagged
// "Level"), whether the world is unlocked and complete, starting a level and taking its outcome.
// The board's LevelStatManager (the record types the round reads) derives from this, so one
// component on the world's object does both.
//
// Files (below "SaveGame/01/"): "Levels/Worlds/World" n "worldUnlocked.es" (the marker) and
// "Levels/Worlds/World" n "allLevelsComplete.es", each with its obfuscated entry, and their
// sealed ".es3" twins. The pair is written as one: see FinishPendingPair.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "progress/SavingAssets.h"
#include "progress/SavingScript.h"

class LevelStat;
class LevelProgress;

class LevelStatManagerBase : public platform::Component,
                             public SavingSystem::SavingScript,
                             public SavingSystem::SavingAssets {
public:
    int world_num = -1;
    std::vector<LevelStat*> levels;
    bool worldUnlocked = false;
    bool allLevelsComplete = false;
    int LastPlayedLevel = -1;
    int colourNumber = 0;  // outcome of the last level: 0 started or quit, 1 won, 2 failed

    std::function<void()> WorldMActionPlayGame;
    std::function<void(bool, bool)> LevelFinished;  // (menu, setBackButton)
    std::function<void()> _LevelCompleteAction;

    // Stores the callbacks and the number, collects the levels, loads the world, then each level.
    void MStart(int worldNum, std::function<void()> levelCompleteA, std::function<void()> worldMActionPlayGame,
                std::function<void(bool, bool)> levelFinished);
    // Fills `levels` with the children tagged "Level", in child order.
    void CollectLevels();

    // Starts level `levelStat` of this world through the game mode. False when there is no such
    // level or no game mode to hand it to.
    bool ShowLevel(int levelStat);
    // A win, before the level records its flowers: unlocks the next level or completes the world.
    void LevelStateSave(int curLvlNum);
    // A level ended: a win reports it to the map, anything else says how it ended.
    void LevelComplete(bool win, int curLvlNum, bool menu);
    // Unlocks the world and its first level and saves both.
    void ActivateWorld();
    // Reads the world and all its levels again from the stores.
    void LoggedInFromGame();

    int currentWorldProgress() const;  // leading achieved levels
    bool AllLevelsComplete() const;
    int FindNextLevel() const;  // first unlocked level not achieved, or -1
    int worldStarsAchieved() const;
    int LevelCount() const { return static_cast<int>(levels.size()); }
    LevelStat* Level(int index) const;           // none outside the world
    LevelProgress* ProgressOf(int index) const;  // none outside the world

    // Saving contract.
    void ISaveMethod() override;
    void ILoadMethod() override;
    void IResetSave() override;  // the world-unlocked files, then every level's files
    void SaveKeyedData();
    void SetDefaultValues();

    std::string ISaveID() const override { return "level_" + std::to_string(world_num); }
    std::string ISubFolder() const override { return "level_manager_Data"; }
    SavingSystem::SnapshotRecord IGetAttributes() const override;
    bool ISetAttributes(const SavingSystem::SnapshotRecord& record) override;

    // Puts a world keeper (a LevelStatManager, which carries the round's record types too) on
    // `object`.
    static LevelStatManagerBase* AddTo(platform::GameObject* object);

    // The started world keepers of the scene, by world number; none for a world not started.
    static LevelStatManagerBase* ForWorld(int worldNum);
    static std::vector<LevelStatManagerBase*> Worlds();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The two legacy world files, from the fields.
    void SaveLegacyPair();
    // Completes a pair whose writing was cut short (its note is still there), before the load.
    void FinishPendingPair();

    // Cleared when this keeper goes, so a callback the game mode still holds does nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
