/*
 * Counts levels played and flowers collected for the current world and fills the statistics panel
 * from them. Each counting method loads the saved values before it changes anything. A level start
 * is saved at once, while a flower stays in memory until the next SaveStats, normally at the
 * level's end. The legacy store is the one read back; the save store receives a copy at each load
 * and save.
 */
#include "progress/StatsBase.h"

#include <cmath>

#include "board/LevelStat.h"
#include "platform/core/Log.h"
#include "platform/core/WorldLocal.h"
#include "progress/GameServicesRecord.h"
#include "progress/LevelProgress.h"
#include "progress/LevelStatManagerBase.h"
#include "progress/PlayServiceManager.h"
#include "progress/SaveKeys.h"
#include "progress/SaveRecords.h"
#include "progress/SaveStores.h"
#include "round/Analytics.h"

platform::WorldLocal<StatsBase*> StatsBase::statsBase;
platform::WorldLocal<std::int32_t> StatsBase::levelsPlayed;
platform::WorldLocal<std::int32_t> StatsBase::flowersCollected;
platform::WorldLocal<std::int32_t> StatsBase::flowersLog;
platform::WorldLocal<std::int32_t> StatsBase::flowersCollectedThisLevel;

namespace {

constexpr const char* kLevelsPlayed = "levelsPlayed";
constexpr const char* kFlowersCollected = "flowersCollected";
// The "/8" text in MenuOpen repeats this number, so the two must change together.
constexpr int kWorldCount = 8;

// The save folder the counters were read from; empty until they are.
const platform::WorldLocal<std::filesystem::path> gLoadedFrom;

std::filesystem::path& LoadedFrom() { return gLoadedFrom.get(); }

// Opening another save folder makes this false, so the next LoadStats reads that folder's
// counters. The IsOpen test is needed because both paths are empty before the first load while the
// stores are closed.
bool Loaded() { return SaveStores::IsOpen() && LoadedFrom() == SaveStores::Directory(); }

}  // namespace

void StatsBase::LoadStats(bool force) {
    // While the stores are closed even a forced load does nothing, and the counters keep their
    // values in memory.
    if (!SaveStores::IsOpen() || (Loaded() && !force)) return;
    LoadedFrom() = SaveStores::Directory();
    const std::string file(SaveKeys::kStatsFile);
    if (SaveStores::LegacyExists(SaveKeys::File(file))) {
        levelsPlayed = SaveStores::LegacyLoadInt(SaveKeys::Tag(file, kLevelsPlayed), 0);
        flowersCollected = SaveStores::LegacyLoadInt(SaveKeys::Tag(file, kFlowersCollected), 0);
        // Overwrites the save store's copy with what the legacy file held, so the two agree after
        // a load.
        SaveKeyedData();
    } else {
        SetDefaultValues();
    }
}

void StatsBase::SetDefaultValues() {
    levelsPlayed = 0;
    flowersCollected = 0;
    SaveStats();
}

void StatsBase::SaveStats() {
    const std::string file(SaveKeys::kStatsFile);
    SaveStores::LegacySave(SaveKeys::Tag(file, kLevelsPlayed), levelsPlayed);
    SaveStores::LegacySave(SaveKeys::Tag(file, kFlowersCollected), flowersCollected);
    SaveKeyedData();
}

void StatsBase::SaveKeyedData() {
    const std::string file = SaveKeys::StoreFile(SaveKeys::kStatsFile);
    SaveStores::StoreSave(kLevelsPlayed, levelsPlayed, file);
    SaveStores::StoreSave(kFlowersCollected, flowersCollected, file);
}

void StatsBase::IncreaseFlowersCollected() {
    // Loading has to precede the increment: with 40 flowers saved, a load coming afterwards would
    // set the count back to 40 and lose this one.
    LoadStats();
    ++flowersCollected;
    ++flowersCollectedThisLevel;
    ++flowersLog;
}

void StatsBase::IncreaseLevelCount() {
    LoadStats();
    ++levelsPlayed;
    SaveStats();
}

void StatsBase::EndOfLevelSave() {
    LoadStats();
    FlowersToAnalytics();
    // Only the per-level count starts over; the running total keeps the level's flowers and is
    // saved next.
    flowersCollectedThisLevel = 0;
    SaveStats();
}

void StatsBase::FlowersToAnalytics() {
    Analytics::CustomEvent(Analytics::Event::FlowersCollected, {{"flowers", static_cast<int>(flowersLog)}});
    flowersLog = 0;
}

void StatsBase::MStart() {
    statsBase = this;
    LoadStats(true);
    // The world map (on "LevelSelectState") comes with the map; the panel reads the world keepers.
}

void StatsBase::OnDestroy() {
    // A newer panel may have registered itself in the meantime; destroying the older one must not
    // clear that pointer.
    if (statsBase == this) statsBase = nullptr;
}

float StatsBase::TotalGameProgress(const std::vector<LevelStatManagerBase*>& worlds) {
    int points = 0;
    for (const LevelStatManagerBase* world : worlds) {
        for (int i = 0; i < world->LevelCount(); ++i) {
            if (world->Level(i)->levelAcheived) ++points;
            points += world->ProgressOf(i)->numberOfStarsAchieved();
        }
    }
    // Each achieved level is one point and each flower another, so 256 points make 100. The factor
    // is exact in binary: 32 points give precisely 12.5, which lets MenuOpen round halves
    // reliably.
    return static_cast<float>(points) * 0.390625f;
}

// Looks each world up by number, so the order of the list does not matter, and stops at the first
// gap: with worlds 0, 1 and 3 complete the answer is 2.
int StatsBase::WorldsComplete(const std::vector<LevelStatManagerBase*>& worlds) {
    int complete = 0;
    for (int n = 0; n < kWorldCount; ++n) {
        const LevelStatManagerBase* world = nullptr;
        for (const LevelStatManagerBase* w : worlds) {
            if (w->world_num == n) world = w;
        }
        if (world == nullptr || !world->AllLevelsComplete()) break;
        ++complete;
    }
    return complete;
}

void StatsBase::MenuOpen() {
    LoadStats();
    const std::vector<LevelStatManagerBase*> worlds = LevelStatManagerBase::Worlds();
    const float progress = TotalGameProgress(worlds);
    // Whole percent, halves away from zero (12.5 shows as 13).
    totalGameProgressTxt = std::to_string(std::lround(progress)) + "%";
    // The bar takes the unrounded progress: 12.5 fills 0.125 of it while the text reads 13%.
    totalGameProgressInage = progress * 0.01f;
    worldsCompleteTxt = std::to_string(WorldsComplete(worlds)) + "/8";
    levelsPlayedTxt = std::to_string(levelsPlayed);
    flowersCollectedTxt = std::to_string(flowersCollected);
    FlowersToAnalytics();
    SaveStats();
    UpdateLeaderboard();
}

void StatsBase::UpdateLeaderboard() {
    // Starting at -1, which no count from zero upwards equals, makes a new panel send its first
    // count even when that is 0.
    if (flowersCollected == lastSavedFlowerCount) return;
    lastSavedFlowerCount = flowersCollected;
    PlayServiceManager::SaveOnLeaderBoard(flowersCollected);
}

// Leaves LoadedFrom as it is, so a folder already read is not read again and the zeros stand; the
// next SaveStats creates the files anew.
void StatsBase::IResetSave() {
    const std::string file(SaveKeys::kStatsFile);
    SaveStores::LegacyDelete(SaveKeys::File(file));
    SaveStores::StoreDelete(SaveKeys::StoreFile(file));
    // The counters in memory would write the deleted values straight back at the next save.
    levelsPlayed = 0;
    flowersCollected = 0;
    flowersLog = 0;
    flowersCollectedThisLevel = 0;
    GameServicesRecord::ResetAchievements();
}

// Takes the counters as they stand in memory, without loading them first.
SavingSystem::SnapshotRecord StatsBase::IGetAttributes() const {
    return Stats_PlayerStats{levelsPlayed, flowersCollected}.ToRecord();
}

bool StatsBase::ISetAttributes(const SavingSystem::SnapshotRecord& record) {
    const std::optional<Stats_PlayerStats> data = Stats_PlayerStats::FromRecord(record);
    if (!data) {
        platform::Log::Error("the statistics take a Stats_PlayerStats record, not \"" + record.type + "\"");
        return false;
    }
    // Reached only with a complete record, so a refused one changes neither counter. The new
    // values stay in memory until the next SaveStats.
    levelsPlayed = data->_levelsPlayed;
    flowersCollected = data->_flowersCollected;
    return true;
}
