#include "progress/SaveStores.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/WorldLocal.h"

namespace {

struct OpenStores {
    std::filesystem::path directory;
    std::unique_ptr<platform::LegacySaveStore> legacy;
    std::unique_ptr<platform::SaveStore> store;
    bool warnedClosed = false;
};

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

}  // namespace

void SaveStores::Open(const std::filesystem::path& saveDirectory) {
    OpenStores& stores = Stores();
    if (stores.legacy && stores.directory == saveDirectory) return;
    stores.directory = saveDirectory;
    stores.legacy = std::make_unique<platform::LegacySaveStore>(saveDirectory);
    stores.store = std::make_unique<platform::SaveStore>(saveDirectory);
    stores.warnedClosed = false;
    if (!stores.legacy->Initialise() || !stores.store->Initialise()) {
        platform::Log::Error("the save folder " + saveDirectory.string() + " cannot be used; progress is not kept");
    }
}

void SaveStores::Close() {
    OpenStores& stores = Stores();
    stores.legacy.reset();
    stores.store.reset();
    stores.directory.clear();
    stores.warnedClosed = false;
}

bool SaveStores::IsOpen() { return Stores().legacy != nullptr; }
const std::filesystem::path& SaveStores::Directory() { return Stores().directory; }
platform::LegacySaveStore* SaveStores::Legacy() { return Stores().legacy.get(); }
platform::SaveStore* SaveStores::Store() { return Stores().store.get(); }

bool SaveStores::LegacyExists(std::string_view key) { return Usable() && Legacy()->Exists(key); }

bool SaveStores::LegacyLoadBool(std::string_view key, bool defaultValue) {
    return Usable() ? Legacy()->LoadBool(key, defaultValue) : defaultValue;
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
