/*
 * Declares plain structs that hold save values in memory, each able to turn itself into a snapshot
 * record and back. The kType text is written into the record and compared on reading, so a record
 * of one struct is not accepted as another.
 */
#pragma once
// The snapshot records of the level and world records and of the statistics.
#include <cstdint>
#include <optional>

#include "progress/SavingAssets.h"

struct LevelSaveData {
    bool _levelAcheived = false;
    bool _levelUnlocked = false;
    // The star values start at -1, which keeps a fresh struct distinct from one holding 0.
    std::int32_t star0Val = -1;
    std::int32_t star1Val = -1;
    std::int32_t star2Val = -1;

    // This text is part of the saved record, so changing it makes FromRecord refuse records
    // written before.
    static constexpr const char* kType = "LevelSaveData";
    SavingSystem::SnapshotRecord ToRecord() const;
    static std::optional<LevelSaveData> FromRecord(const SavingSystem::SnapshotRecord& record);
};

struct LevelStatManagerData {
    bool _worldUnlocked = false;
    bool _allLevelsComplete = false;

    static constexpr const char* kType = "LevelStatManagerData";
    SavingSystem::SnapshotRecord ToRecord() const;
    static std::optional<LevelStatManagerData> FromRecord(const SavingSystem::SnapshotRecord& record);
};

struct Stats_PlayerStats {
    std::int32_t _levelsPlayed = 0;
    std::int32_t _flowersCollected = 0;

    static constexpr const char* kType = "Stats_PlayerStats";
    SavingSystem::SnapshotRecord ToRecord() const;
    static std::optional<Stats_PlayerStats> FromRecord(const SavingSystem::SnapshotRecord& record);
};

struct Save_WorldManager {
    bool _completedGame = false;
    std::int32_t _currentWorldSelected = 0;

    static constexpr const char* kType = "Save_WorldManager";
    SavingSystem::SnapshotRecord ToRecord() const;
    static std::optional<Save_WorldManager> FromRecord(const SavingSystem::SnapshotRecord& record);
};
