#include "progress/SaveStores.h"

#include <atomic>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/WorldLocal.h"
#include "platform/save/AtomicFile.h"
#include "platform/save/SaveDamage.h"
#include "platform/save/SavePassword.h"
#include "platform/save/SavePaths.h"
#include "platform/save/SaveStoreFile.h"
#include "progress/GameControl.h"
#include "progress/SaveKeys.h"

namespace {

struct OpenStores {
    std::filesystem::path directory;
    std::unique_ptr<platform::LegacySaveStore> legacy;
    std::unique_ptr<platform::SaveStore> store;
    // What the writer's jobs for files beside the saves report to.
    platform::SaveProblems besideProblems;
    // Declared after the stores, so it is gone (drained) before them: its jobs report to them.
    std::unique_ptr<platform::SaveWriter> writer;
    bool warnedClosed = false;
};

// Whether the game's stores write in the background: the program says so once, before any game
// (and so any world) is made, for every game it then plays.
std::atomic<bool> gWritesInBackground{false};

// Each game has its own save folder open.
const platform::WorldLocal<OpenStores> gStores;

OpenStores& Stores() { return gStores.get(); }

// Saving while closed is a fault of the caller's set-up, not of the player's files: say it once.
bool Usable() {
    OpenStores& stores = Stores();
    if (stores.legacy) return true;
    if (!stores.warnedClosed) {
        platform::Log::Warning("saving is off: no save folder is open");
        stores.warnedClosed = true;
    }
    return false;
}

// The sealed twin's value of an obfuscated legacy flag, opened under the password setting or,
// when the setting changed since, the default password.
platform::SealedFlag SealedTwin(const platform::LegacySaveKey& key) {
    if (!key.obfuscated || !key.tag || !key.path.ends_with(".es")) return {};
    std::vector<platform::SaveSettings> candidates{GameControl::GetSaveSettings()};
    if (candidates.front().password != platform::SavePassword::kDefault) {
        candidates.push_back(platform::SaveSettings::Aes(std::string(platform::SavePassword::kDefault)));
    }
    return SaveStores::Store()->LoadSealedBool(*key.tag, key.path + "3", candidates);
}

}  // namespace

void SaveStores::DeriveKeyAhead(const std::filesystem::path& saveDirectory) {
    // The first world's file is there in every game that has saved at all; the files a run
    // writes share its salt.
    const auto file =
        platform::SavePaths::FileForKeyPath(saveDirectory, SaveKeys::StoreFile(SaveKeys::WorldUnlockedFile(0)));
    if (!file) return;
    const platform::FileReadResult read = platform::AtomicFile::Read(*file);
    if (read.status != platform::FileReadStatus::Ok) return;
    if (auto key = platform::SaveStoreFile::KeyOf(read.bytes))
        platform::SaveCipher::DeriveAhead(GameControl::GetSaveSettings().password, key->first, key->second);
}

void SaveStores::Open(const std::filesystem::path& saveDirectory) {
    OpenStores& stores = Stores();
    if (stores.legacy && stores.directory == saveDirectory) return;
    Close();
    stores.directory = saveDirectory;
    stores.writer = std::make_unique<platform::SaveWriter>(gWritesInBackground ? platform::SaveWriter::Mode::Background
                                                                               : platform::SaveWriter::Mode::Immediate);
    stores.legacy = std::make_unique<platform::LegacySaveStore>(saveDirectory, stores.writer.get());
    stores.store = std::make_unique<platform::SaveStore>(saveDirectory, stores.writer.get());
    stores.warnedClosed = false;
    if (!stores.legacy->Initialise() || !stores.store->Initialise()) {
        platform::Log::Error("the save folder " + saveDirectory.string() + " cannot be used; progress is not kept");
        return;
    }
    const std::filesystem::path folder = saveDirectory / "SaveGame" / "01";
    if (const int removed = platform::AtomicFile::RemoveStaleTemporaries(folder); removed > 0) {
        platform::Log::Info("removed " + std::to_string(removed) + " temporary files of interrupted saves from " +
                            folder.string());
    }
    // A game's start reads every level's progress, two small files each: read while it builds.
    if (gWritesInBackground) stores.writer->ReadAhead(folder);
}

void SaveStores::Close() {
    OpenStores& stores = Stores();
    stores.writer.reset();  // lands what is queued
    stores.legacy.reset();
    stores.store.reset();
    stores.directory.clear();
    stores.warnedClosed = false;
}

void SaveStores::SetWritesInBackground(bool background) { gWritesInBackground = background; }

void SaveStores::Drain() {
    if (OpenStores& stores = Stores(); stores.writer) stores.writer->Drain();
}

platform::FileReadResult SaveStores::ReadBeside(const std::filesystem::path& file) {
    OpenStores& stores = Stores();
    return stores.writer ? stores.writer->Read(file) : platform::AtomicFile::Read(file);
}

bool SaveStores::WriteBeside(const std::filesystem::path& file, std::string bytes) {
    OpenStores& stores = Stores();
    if (stores.writer) return stores.writer->Write(file, std::move(bytes), false, stores.besideProblems);
    std::string error;
    if (platform::AtomicFile::Write(file, bytes, error)) return true;
    platform::Log::Warning("cannot write " + file.string() + ": " + error);
    return false;
}

bool SaveStores::IsOpen() { return Stores().legacy != nullptr; }
const std::filesystem::path& SaveStores::Directory() { return Stores().directory; }
platform::LegacySaveStore* SaveStores::Legacy() { return Stores().legacy.get(); }
platform::SaveStore* SaveStores::Store() { return Stores().store.get(); }

bool SaveStores::SavingFailed() {
    return IsOpen() && (Legacy()->Problems().SavingFailed() || Store()->Problems().SavingFailed());
}

std::filesystem::path SaveStores::FailedSaveFile() {
    if (!IsOpen()) return {};
    const std::filesystem::path legacy = Legacy()->Problems().FailedFile();
    return legacy.empty() ? Store()->Problems().FailedFile() : legacy;
}

bool SaveStores::LegacyExists(std::string_view key) { return Usable() && Legacy()->Exists(key); }

bool SaveStores::LegacyLoadBool(std::string_view key, bool defaultValue) {
    if (!Usable()) return defaultValue;
    const bool value = Legacy()->LoadBool(key, defaultValue);
    std::string error;
    const std::optional<platform::LegacySaveKey> parsed = platform::LegacySaveKey::Parse(key, error);
    const platform::SealedFlag sealed = parsed ? SealedTwin(*parsed) : platform::SealedFlag{};
    if (sealed.unopenable) {
        // The files were sealed under a password we do not know, so the scrambled flag decoded
        // under ours is as likely wrong as right: keep the file aside and start from the default.
        const auto file = platform::SavePaths::FileForKeyPath(Directory(), parsed->path);
        if (file) platform::SaveDamage::ReportFile(*file, "saved under another password");
        return defaultValue;
    }
    if (!sealed.found || sealed.value == value) return value;
    platform::Log::Warning("the scrambled flag " + parsed->Describe() +
                           " disagrees with its sealed copy in the save store; the sealed value is used");
    return sealed.value;
}

std::int32_t SaveStores::LegacyLoadInt(std::string_view key, std::int32_t defaultValue) {
    return Usable() ? Legacy()->LoadInt(key, defaultValue) : defaultValue;
}

std::vector<std::int32_t> SaveStores::LegacyLoadIntList(std::string_view key, std::vector<std::int32_t> defaultValue) {
    return Usable() ? Legacy()->LoadIntList(key, std::move(defaultValue)) : defaultValue;
}

void SaveStores::LegacySave(std::string_view key, bool value) {
    if (Usable()) Legacy()->SaveBool(key, value);
}

void SaveStores::LegacySave(std::string_view key, std::int32_t value) {
    if (Usable()) Legacy()->SaveInt(key, value);
}

void SaveStores::LegacySave(std::string_view key, const std::vector<std::int32_t>& value) {
    if (Usable()) Legacy()->SaveIntList(key, value);
}

void SaveStores::LegacyDelete(std::string_view key) {
    if (Usable()) Legacy()->DeleteFile(key);
}

void SaveStores::StoreSave(std::string_view key, bool value, std::string_view file,
                           const platform::SaveSettings& settings) {
    if (Usable()) Store()->SaveBool(key, value, file, settings);
}

void SaveStores::StoreSave(std::string_view key, std::int32_t value, std::string_view file,
                           const platform::SaveSettings& settings) {
    if (Usable()) Store()->SaveInt(key, value, file, settings);
}

void SaveStores::StoreSave(std::string_view key, const std::vector<std::int32_t>& value, std::string_view file,
                           const platform::SaveSettings& settings) {
    if (Usable()) Store()->SaveIntList(key, value, file, settings);
}

void SaveStores::StoreDelete(std::string_view file) {
    if (Usable()) Store()->DeleteFile(file);
}
