/*
 * Converts four save structs to and from snapshot records, each a type name with a JSON object of
 * named values. ToRecord writes all the fields; FromRecord checks the type first and then reads
 * field by field through ReadBool and ReadInt. One missing or wrongly typed field rejects the
 * whole record, so a caller gets either a fully read struct or nullopt.
 */
#include "progress/SaveRecords.h"

#include <limits>

namespace {

using nlohmann::json;

bool ReadBool(const json& values, const char* name, bool& out) {
    const auto it = values.find(name);
    // Only a JSON true or false counts; a 0 or 1 is refused, and out keeps its old value.
    if (it == values.end() || !it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

bool ReadInt(const json& values, const char* name, std::int32_t& out) {
    const auto it = values.find(name);
    // A number written as 3.0 is a float to the JSON library, so it is refused although its value
    // is whole.
    if (it == values.end() || !it->is_number_integer()) return false;
    const auto value = it->get<std::int64_t>();
    // The range is checked in 64 bits before narrowing: 2147483648 is one above the 32-bit maximum
    // and is refused rather than wrapping to a negative number.
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    out = static_cast<std::int32_t>(value);
    return true;
}

bool OfType(const SavingSystem::SnapshotRecord& record, const char* type) {
    // A record with the right type name still fails when its values are null or an array.
    return record.type == type && record.values.is_object();
}

}  // namespace

SavingSystem::SnapshotRecord LevelSaveData::ToRecord() const {
    // FromRecord looks up these same strings. Changing a name on one side alone makes it refuse
    // newly written records.
    return {kType,
            {{"_levelAcheived", _levelAcheived},
             {"_levelUnlocked", _levelUnlocked},
             {"star0Val", star0Val},
             {"star1Val", star1Val},
             {"star2Val", star2Val}}};
}

std::optional<LevelSaveData> LevelSaveData::FromRecord(const SavingSystem::SnapshotRecord& record) {
    LevelSaveData data;
    const json& v = record.values;
    // The chain stops at the first failure, which can leave data half filled; that copy is dropped
    // and never reaches the caller.
    if (!OfType(record, kType) || !ReadBool(v, "_levelAcheived", data._levelAcheived) ||
        !ReadBool(v, "_levelUnlocked", data._levelUnlocked) || !ReadInt(v, "star0Val", data.star0Val) ||
        !ReadInt(v, "star1Val", data.star1Val) || !ReadInt(v, "star2Val", data.star2Val)) {
        return std::nullopt;
    }
    return data;
}

SavingSystem::SnapshotRecord LevelStatManagerData::ToRecord() const {
    return {kType, {{"_worldUnlocked", _worldUnlocked}, {"_allLevelsComplete", _allLevelsComplete}}};
}

std::optional<LevelStatManagerData> LevelStatManagerData::FromRecord(const SavingSystem::SnapshotRecord& record) {
    LevelStatManagerData data;
    // Both flags must be present, since a missing one does not fall back to its default.
    if (!OfType(record, kType) || !ReadBool(record.values, "_worldUnlocked", data._worldUnlocked) ||
        !ReadBool(record.values, "_allLevelsComplete", data._allLevelsComplete)) {
        return std::nullopt;
    }
    return data;
}

SavingSystem::SnapshotRecord Stats_PlayerStats::ToRecord() const {
    return {kType, {{"_levelsPlayed", _levelsPlayed}, {"_flowersCollected", _flowersCollected}}};
}

std::optional<Stats_PlayerStats> Stats_PlayerStats::FromRecord(const SavingSystem::SnapshotRecord& record) {
    Stats_PlayerStats data;
    if (!OfType(record, kType) || !ReadInt(record.values, "_levelsPlayed", data._levelsPlayed) ||
        !ReadInt(record.values, "_flowersCollected", data._flowersCollected)) {
        return std::nullopt;
    }
    return data;
}

SavingSystem::SnapshotRecord Save_WorldManager::ToRecord() const {
    return {kType, {{"_completedGame", _completedGame}, {"_currentWorldSelected", _currentWorldSelected}}};
}

std::optional<Save_WorldManager> Save_WorldManager::FromRecord(const SavingSystem::SnapshotRecord& record) {
    Save_WorldManager data;
    // The selected world only has to fit in 32 bits; whether such a world exists is not checked
    // here.
    if (!OfType(record, kType) || !ReadBool(record.values, "_completedGame", data._completedGame) ||
        !ReadInt(record.values, "_currentWorldSelected", data._currentWorldSelected)) {
        return std::nullopt;
    }
    return data;
}
