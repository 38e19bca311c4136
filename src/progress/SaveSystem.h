#pragma once
// Snapshot files: one binary ".tamo" file per saving component, in
// <save folder>/SaveGame/01/<ISubFolder>/<ISaveID>.tamo. Every saving component can be written
// and read this way; failures are caught and logged, never thrown.
#include <filesystem>
#include <optional>

#include "progress/SavingAssets.h"

struct LoadDataCallback {
    bool loadSuccess = false;
    std::optional<SavingSystem::SnapshotRecord> data;
};

class SaveSystem {
public:
    static void SaveData(const SavingSystem::SavingAssets& asset);
    static LoadDataCallback LoadData(const SavingSystem::SavingAssets& asset);
    static void DeleteData(const SavingSystem::SavingAssets& asset);

    // The asset's snapshot file, when its folder and id make a usable path.
    static std::optional<std::filesystem::path> FileOf(const SavingSystem::SavingAssets& asset);
};
