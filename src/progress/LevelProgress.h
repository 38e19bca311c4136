#pragma once
// The saved half of a level record. It sits beside the level's LevelStat on the same object and
// keeps that record's progress fields (levelUnlocked, levelAcheived, starValue) in both save
// stores; the round and the map keep reading the fields on the LevelStat itself.
//
// Files (below "SaveGame/01/"): legacy "Levels/" w "_" l ".es" with the obfuscated entries
// levelUnlocked and levelAcheived (their keys end with the password digit of the value) and the
// plain entry starValue; the save-store twin ".es3" holds the same three under plain keys, sealed.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "progress/SavingAssets.h"
#include "progress/SavingScript.h"

class LevelStat;

class LevelProgress : public platform::Component, public SavingSystem::SavingScript, public SavingSystem::SavingAssets {
public:
    // The progress keeper of a level record, added beside it when there is none yet; none for
    // a record that is not on a scene object.
    static LevelProgress* For(LevelStat& level);

    LevelStat& Stat();
    const LevelStat& Stat() const;

    // Entries of starValue that hold a flower (0 or more).
    int numberOfStarsAchieved() const;

    // A win with the flowers of this play, in the order they were brought home: a play with at
    // least as many flowers as the best so far replaces the rating; the level is achieved.
    void LevelAcheived(const std::vector<int>& stars);
    // Copies every entry of `stars` that holds a flower over starValue at the same index.
    void SetStars(const std::vector<int>& stars);
    // What the round's end calls for a won level: record the flowers, then save the level.
    void SaveCompletedLevel(const std::vector<int>& stars);

    // Saving contract.
    void ISaveMethod() override;
    void ILoadMethod() override;
    void IResetSave() override;
    void SaveKeyedData();   // unlocked and achieved into the save store
    void SaveKeyedStars();  // the star list into the save store
    void SetDefaultValues();

    std::string ISaveID() const override;
    std::string ISubFolder() const override { return "level_Data"; }
    SavingSystem::SnapshotRecord IGetAttributes() const override;
    bool ISetAttributes(const SavingSystem::SnapshotRecord& record) override;

    // The legacy file of this level, relative to the save folder.
    std::string LegacyFile() const;

protected:
    void Awake() override;

private:
    LevelStat* stat_ = nullptr;
};
