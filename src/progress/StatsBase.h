#pragma once
// The player's two running statistics (levels played, flowers collected) and the statistics
// panel of the options menu, which also shows the overall progress. The counters are statics of
// the game (its world): they live for the whole run and are read from the saves before they are
// first changed, so a level started before the menu ever opened cannot overwrite what earlier
// runs counted.
//
// Files (below "SaveGame/01/"): legacy "StatManager.es" with the entries levelsPlayed and
// flowersCollected, and its plain twin "StatManager.es3".
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/WorldLocal.h"
#include "platform/scene/Component.h"
#include "progress/SavingAssets.h"
#include "progress/SavingScript.h"

class LevelStatManagerBase;

class StatsBase : public platform::Component, public SavingSystem::SavingScript, public SavingSystem::SavingAssets {
public:
    static constexpr const char* kLeaderboard = "FlowerLeaderboard";

    static platform::WorldLocal<StatsBase*> statsBase;
    static platform::WorldLocal<std::int32_t> levelsPlayed;
    static platform::WorldLocal<std::int32_t> flowersCollected;
    static platform::WorldLocal<std::int32_t> flowersLog;  // since the last analytics report
    static platform::WorldLocal<std::int32_t> flowersCollectedThisLevel;

    std::int32_t lastSavedFlowerCount = -1;  // the count last sent to the leaderboard

    // The panel: texts and the progress bar's fill amount, filled by MenuOpen.
    std::string totalGameProgressTxt;
    std::string worldsCompleteTxt;
    std::string levelsPlayedTxt;
    std::string flowersCollectedTxt;
    float totalGameProgressInage = 0.0f;

    // A seed's spirit grew a flower at its statue; saved with the level's end.
    static void IncreaseFlowersCollected();
    // A level started, restarted or continued.
    static void IncreaseLevelCount();
    // Any level end (win, loss, quit) and a restart.
    static void EndOfLevelSave();
    // Sends "FlowersCollected" with the flowers since the last report (even none).
    static void FlowersToAnalytics();
    // Writes both counters to both stores.
    static void SaveStats();
    // Reads the counters from the stores unless this run already has (or forced).
    static void LoadStats(bool force = false);

    virtual void MStart();
    virtual void MenuOpen();
    void UpdateLeaderboard();

    // Overall progress over the worlds: (achieved levels + flowers) × 0.390625, so 64 levels
    // with 3 flowers each give 100.
    static float TotalGameProgress(const std::vector<LevelStatManagerBase*>& worlds);
    // Leading worlds whose levels are all complete.
    static int WorldsComplete(const std::vector<LevelStatManagerBase*>& worlds);

    // Saving contract (the statics are the values).
    void ISaveMethod() override { SaveStats(); }
    void ILoadMethod() override { LoadStats(true); }
    void IResetSave() override;
    static void SaveKeyedData();
    static void SetDefaultValues();

    std::string ISaveID() const override { return "StatsManager"; }
    std::string ISubFolder() const override { return "PlayerStats"; }
    SavingSystem::SnapshotRecord IGetAttributes() const override;
    bool ISetAttributes(const SavingSystem::SnapshotRecord& record) override;

protected:
    void OnDestroy() override;
};
