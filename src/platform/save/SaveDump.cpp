/*
 * Walks the save folder and gathers the values of the save files it can open into one JSON object,
 * split by store. Dump picks the regular files, DumpFile tells the two formats apart by their
 * header, and LegacyValues or StoreValues turns the entries into JSON. Failure stays small: an
 * unreadable value costs only that value and an unreadable file only that file, each with a
 * warning from Skip.
 */
#include "platform/save/SaveDump.h"

#include <optional>
#include <string>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/save/AtomicFile.h"
#include "platform/save/LegacySaveFile.h"
#include "platform/save/SaveCipher.h"
#include "platform/save/SaveFileHeader.h"
#include "platform/save/SaveSettings.h"
#include "platform/save/SaveStoreFile.h"
#include "platform/save/Snapshot.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

// Spots the stores' helper files, which would otherwise show up as saves or as noise in the log:
// temporaries, corrupt copies and snapshots.
bool IsBookkeeping(const fs::path& file) {
    const std::string name = file.filename().string();
    return AtomicFile::IsTemporaryName(name) || AtomicFile::IsCorruptCopyName(name) ||
           file.extension() == Snapshot::kExtension;
}

void Skip(const fs::path& file, std::string_view reason) {
    Log::Warning("save dump skips " + file.string() + " (" + std::string(reason) + ")");
}

nlohmann::json LegacyValues(const LegacySaveFile& contents, const fs::path& file, std::string_view password) {
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [entry, raw] : contents.Entries()) {
        std::string error;
        if (std::optional<SaveValue> value = contents.GetAny(entry, password, error)) {
            values[entry] = ValueToJson(*value);
        } else {
            Skip(file, "\"" + entry + "\": " + error);
        }
    }
    return values;
}

nlohmann::json StoreValues(const SaveStoreFile& contents, const fs::path& file) {
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, raw] : contents.Values()) {
        std::string error;
        if (std::optional<SaveValue> value = contents.GetAny(key, error)) {
            values[key] = ValueToJson(*value);
        } else {
            Skip(file, "\"" + key + "\": " + error);
        }
    }
    return values;
}

void DumpFile(const fs::path& file, const std::string& name, std::string_view password, SaveCipher& cipher,
              nlohmann::json& out) {
    const FileReadResult read = AtomicFile::Read(file);
    if (read.status != FileReadStatus::Ok) return Skip(file, read.error);
    // With exceptions off, text that is not JSON parses to a discarded value. FormatOf then gives
    // nothing, which equals neither format name, so the file ends as "not a save file".
    const std::optional<std::string> format =
        SaveFileHeader::FormatOf(nlohmann::json::parse(read.bytes, nullptr, false));
    std::string error;
    if (format == LegacySaveFile::kFormat) {
        if (std::optional<LegacySaveFile> contents = LegacySaveFile::Parse(read.bytes, error)) {
            out["legacy"][name] = LegacyValues(*contents, file, password);
            return;
        }
    } else if (format == SaveStoreFile::kFormat) {
        // A store file takes the password for the parse as a whole, while a legacy file takes it
        // for each value.
        const SaveSettings settings = SaveSettings::Aes(std::string(password));
        if (std::optional<SaveStoreFile> contents = SaveStoreFile::Parse(read.bytes, settings, cipher, error)) {
            out["store"][name] = StoreValues(*contents, file);
            return;
        }
    } else {
        error = "not a save file";
    }
    Skip(file, error);
}

}  // namespace

nlohmann::json SaveDump::Dump(const fs::path& saveDirectory, std::string_view password) {
    // Both groups exist from the start, so a missing save folder still gives the full shape with
    // two empty objects.
    nlohmann::json out = {{"legacy", nlohmann::json::object()}, {"store", nlohmann::json::object()}};
    const fs::path folder = saveDirectory / "SaveGame" / "01";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return out;
    SaveCipher cipher;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    // Listing uses error codes, not exceptions: a failed increment ends the loop, and what was
    // gathered so far is still returned.
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path& file = it->path();
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || IsBookkeeping(file)) continue;
        // For example, SaveGame/01/a/b.dat is listed as a/b.dat.
        DumpFile(file, file.lexically_relative(folder).generic_string(), password, cipher, out);
    }
    if (ec) Log::Warning("save dump could not list all of " + folder.string() + ": " + ec.message());
    return out;
}

}  // namespace platform
