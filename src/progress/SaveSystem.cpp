/*
 * Carries a saving component's record to a snapshot file and back. Saving wraps the record in a
 * JSON object of its type and values; loading unwraps it and hands it to the caller, leaving the
 * component itself untouched until ISetAttributes is called. Saving, loading and deleting share
 * one path rule, so the same folder and id lead back to the same file.
 */
#include "progress/SaveSystem.h"

#include "platform/core/Log.h"
#include "platform/save/Snapshot.h"
#include "progress/GameControl.h"

namespace {

nlohmann::json ToJson(const SavingSystem::SnapshotRecord& record) {
    return {{"type", record.type}, {"values", record.values}};
}

// Checks only the outer shape: an array under "values" is refused, while a wrong type name or a
// missing field passes and is left to ISetAttributes.
std::optional<SavingSystem::SnapshotRecord> FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    const auto type = json.find("type");
    const auto values = json.find("values");
    if (type == json.end() || !type->is_string() || values == json.end() || !values->is_object()) {
        return std::nullopt;
    }
    return SavingSystem::SnapshotRecord{type->get<std::string>(), *values};
}

}  // namespace

std::optional<std::filesystem::path> SaveSystem::FileOf(const SavingSystem::SavingAssets& asset) {
    return platform::Snapshot::FilePath(GameControl::SaveDirectory(), asset.ISubFolder(), asset.ISaveID());
}

void SaveSystem::SaveData(const SavingSystem::SavingAssets& asset) {
    const std::optional<std::filesystem::path> file = FileOf(asset);
    if (!file) {
        platform::Log::Error("Error Loading Save the snapshot name \"" + asset.ISubFolder() + "/" + asset.ISaveID() +
                             "\" is not a usable file name");
        return;
    }
    const platform::SnapshotWriteResult written = platform::Snapshot::Write(*file, ToJson(asset.IGetAttributes()));
    if (!written.ok) platform::Log::Error("Error Loading Save " + written.error);
}

LoadDataCallback SaveSystem::LoadData(const SavingSystem::SavingAssets& asset) {
    const std::optional<std::filesystem::path> file = FileOf(asset);
    if (!file) {
        platform::Log::Error("Error Loading Save the snapshot name \"" + asset.ISubFolder() + "/" + asset.ISaveID() +
                             "\" is not a usable file name");
        return {};
    }
    const platform::SnapshotReadResult read = platform::Snapshot::Read(*file);
    if (read.missing) {
        platform::Log::Warning("save file not found" + file->string());
        return {};
    }
    // To the caller an unreadable file looks like a missing one: no success and no data.
    if (!read.loadSuccess) return {};
    std::optional<SavingSystem::SnapshotRecord> record = FromJson(read.data);
    if (!record) {
        platform::Log::Error("Error Loading Save " + file->string() + " holds no snapshot record");
        return {};
    }
    // The one successful return, so loadSuccess being true means data holds a record.
    return {true, std::move(record)};
}

void SaveSystem::DeleteData(const SavingSystem::SavingAssets& asset) {
    // A name that makes no usable path has no file to remove.
    if (const std::optional<std::filesystem::path> file = FileOf(asset)) platform::Snapshot::Delete(*file);
}
