/*
 * Keeps typed values under keys in save files, rewriting the whole file for each change. A call
 * that names a file first gets its path from Resolve; loads then go through ReadFile and Parse,
 * while Save reads the same way, sets the value, serialises and hands the bytes to the writer.
 * ReadFile also tells, through FileState, whether a bad file may be overwritten. Parse keeps the
 * last opened contents of each path in opened_, so repeated calls on unchanged bytes need no
 * second parse.
 */
#include "platform/save/SaveStore.h"

#include <system_error>

#include "platform/core/Log.h"
#include "platform/save/AtomicFile.h"
#include "platform/save/SaveDamage.h"
#include "platform/save/SavePaths.h"

namespace platform {
namespace fs = std::filesystem;

// Without a writer the store makes and owns one; a given writer is only borrowed and must outlive
// the store. writer_ is set from ownWriter_, so ownWriter_ has to be declared before it, as
// members are initialised in declaration order.
SaveStore::SaveStore(fs::path saveDirectory, SaveWriter* writer)
    : saveDirectory_(std::move(saveDirectory)),
      ownWriter_(writer == nullptr ? std::make_unique<SaveWriter>() : nullptr),
      writer_(writer == nullptr ? ownWriter_.get() : writer) {}

bool SaveStore::Initialise() {
    initialised_ = SavePaths::EnsureSaveFolder(saveDirectory_);
    return initialised_;
}

std::optional<fs::path> SaveStore::Resolve(std::string_view file, std::string_view operation) {
    std::optional<fs::path> path = SavePaths::FileForKeyPath(saveDirectory_, file);
    if (!path) {
        Log::Error("refused save file for " + std::string(operation) + ": \"" + std::string(file) +
                   "\" is not a file path under " + std::string(SavePaths::kSaveFolder));
        return std::nullopt;
    }
    if (SaveDamage::RefuseLinkedFolder(saveDirectory_, *path, problems_)) return std::nullopt;
    return path;
}

// A kept entry is used only if bytes, encryption and password all match, so a file that changed on
// disk, or is asked for under another password, is parsed afresh. A failed parse leaves the entry
// as it was.
std::optional<SaveStoreFile> SaveStore::Parse(const fs::path& path, const std::string& bytes,
                                              const SaveSettings& settings, std::string& error, bool* sealed) {
    const auto found = opened_.find(path.string());
    if (found != opened_.end() && found->second.bytes == bytes &&
        found->second.settings.encryption == settings.encryption &&
        found->second.settings.password == settings.password) {
        if (sealed != nullptr) *sealed = found->second.sealed;
        return found->second.contents;
    }
    std::optional<SaveStoreFile> parsed = SaveStoreFile::Parse(bytes, settings, cipher_, error);
    if (!parsed) return parsed;
    if (sealed != nullptr) *sealed = parsed->WasSealed();
    opened_[path.string()] = {bytes, settings, *parsed, parsed->WasSealed()};
    return parsed;
}

// contents is filled only on Ok. Unreadable means a new file may take the place, because a copy
// was kept or a link stands there; Locked means no copy could be kept, so the old file must not be
// overwritten.
SaveStore::FileState SaveStore::ReadFile(const fs::path& path, const SaveSettings& settings, SaveStoreFile& contents,
                                         bool* sealed) {
    const FileReadResult read = writer_->Read(path);
    if (read.status == FileReadStatus::Missing) return FileState::Missing;
    if (read.status == FileReadStatus::Link) {
        SaveDamage::ReportLink(path, problems_);
        return FileState::Unreadable;
    }
    std::string error = read.error;
    if (read.status == FileReadStatus::Ok) {
        if (std::optional<SaveStoreFile> parsed = Parse(path, read.bytes, settings, error, sealed)) {
            contents = std::move(*parsed);
            return FileState::Ok;
        }
    }
    return SaveDamage::ReportFile(path, error) ? FileState::Unreadable : FileState::Locked;
}

std::optional<SaveValue> SaveStore::Load(std::string_view key, std::string_view file, SaveValueType type,
                                         const SaveSettings& settings) {
    std::optional<fs::path> path = Resolve(file, "load");
    SaveStoreFile contents;
    if (!path || ReadFile(*path, settings, contents) != FileState::Ok) return std::nullopt;
    std::string error;
    std::optional<SaveValue> value = contents.Get(std::string(key), type, error);
    // Nothing found and no error set is not damage, so it passes without a report or a copy.
    if (!value && !error.empty()) SaveDamage::ReportValue(*path, key, error);
    return value;
}

bool SaveStore::Save(std::string_view key, const SaveValue& value, std::string_view file,
                     const SaveSettings& settings) {
    if (key.empty()) {
        Log::Error("refused an empty save key for " + std::string(file));
        return false;
    }
    std::optional<fs::path> path = Resolve(file, "save");
    if (!path) return false;
    SaveStoreFile contents;
    bool sealed = false;
    // As in the legacy store: a file whose copy could not be kept is moved aside whole.
    const FileState state = ReadFile(*path, settings, contents, &sealed);
    const bool locked = state == FileState::Locked;
    // Taken before Set, for the comparison that spares a write.
    const auto before = contents.Values();
    contents.Set(std::string(key), value);
    // Sealing draws a fresh IV, so the bytes always differ: what counts is what the file holds.
    const bool sealedAsAsked = sealed == (settings.encryption == SaveEncryption::Aes);
    // Storing true over true in a plain file with plain settings writes nothing, while the same
    // call with AES settings rewrites the file sealed. A missing or bad file is written in any
    // case.
    if (state == FileState::Ok && sealedAsAsked && contents.Values() == before) return true;
    std::string error;
    std::optional<std::string> bytes = contents.Serialise(settings, cipher_, error);
    if (!bytes) {
        Log::Error("cannot write save file " + path->string() + ": " + error);
        return false;
    }
    // What is written is what the next read opens.
    opened_[path->string()] = {*bytes, settings, contents, settings.encryption == SaveEncryption::Aes};
    // The bytes had to be copied into opened_ before this move. Should the write fail, that entry
    // goes unused, since Parse compares it with the bytes actually read.
    return writer_->Write(*path, std::move(*bytes), locked, problems_);
}

bool SaveStore::SaveBool(std::string_view key, bool value, std::string_view file, const SaveSettings& settings) {
    return Save(key, SaveValue(value), file, settings);
}

bool SaveStore::SaveInt(std::string_view key, std::int32_t value, std::string_view file, const SaveSettings& settings) {
    return Save(key, SaveValue(value), file, settings);
}

bool SaveStore::SaveIntList(std::string_view key, const std::vector<std::int32_t>& value, std::string_view file,
                            const SaveSettings& settings) {
    return Save(key, SaveValue(value), file, settings);
}

bool SaveStore::LoadBool(std::string_view key, std::string_view file, bool defaultValue, const SaveSettings& settings) {
    std::optional<SaveValue> value = Load(key, file, SaveValueType::Bool, settings);
    // std::get throws on another type, so it relies on Load having been asked for this one. The
    // default stands for a missing file, a missing key and an unreadable value alike.
    return value ? std::get<bool>(*value) : defaultValue;
}

std::int32_t SaveStore::LoadInt(std::string_view key, std::string_view file, std::int32_t defaultValue,
                                const SaveSettings& settings) {
    std::optional<SaveValue> value = Load(key, file, SaveValueType::Int, settings);
    return value ? std::get<std::int32_t>(*value) : defaultValue;
}

std::vector<std::int32_t> SaveStore::LoadIntList(std::string_view key, std::string_view file,
                                                 std::vector<std::int32_t> defaultValue, const SaveSettings& settings) {
    std::optional<SaveValue> value = Load(key, file, SaveValueType::IntList, settings);
    return value ? std::get<std::vector<std::int32_t>>(std::move(*value)) : std::move(defaultValue);
}

SealedFlag SaveStore::LoadSealedBool(std::string_view key, std::string_view file,
                                     const std::vector<SaveSettings>& candidates) {
    std::optional<fs::path> path = Resolve(file, "load");
    if (!path) return {};
    const FileReadResult read = writer_->Read(*path);
    if (read.status != FileReadStatus::Ok) return {};
    std::string error;
    for (const SaveSettings& settings : candidates) {
        // Calls Parse directly, which neither logs nor keeps a copy, so a wrong password passes
        // quietly; ReadFile would report each miss as damage.
        std::optional<SaveStoreFile> contents = Parse(*path, read.bytes, settings, error);
        if (!contents) continue;
        std::optional<SaveValue> value = contents->Get(std::string(key), SaveValueType::Bool, error);
        // The first settings that open the file decide. If the key is missing there, later
        // candidates are not tried.
        return value ? SealedFlag{.found = true, .value = std::get<bool>(*value)} : SealedFlag{};
    }
    // Reached when no candidate opened the file, so one report covers them all.
    SaveDamage::ReportFile(*path, error);
    // A damaged file says nothing; only a sound one sealed under another password is news.
    return {.unopenable = SaveStoreFile::IsSealed(read.bytes)};
}

bool SaveStore::KeyExists(std::string_view key, std::string_view file, const SaveSettings& settings) {
    std::optional<fs::path> path = Resolve(file, "exists");
    SaveStoreFile contents;
    // The path test must come first, as the others dereference it. Going through ReadFile means
    // that even asking about a key reports and copies a damaged file.
    return path && ReadFile(*path, settings, contents) == FileState::Ok && contents.Has(std::string(key));
}

bool SaveStore::FileExists(std::string_view file) {
    std::optional<fs::path> path = Resolve(file, "exists");
    return path && writer_->WillStand(*path) == SaveWriter::Standing::File;
}

bool SaveStore::DeleteFile(std::string_view file) {
    std::optional<fs::path> path = Resolve(file, "delete");
    if (!path) return false;
    // Nothing there already counts as deleted. The entry in opened_ may stay, as it is used only
    // for the very same bytes.
    return writer_->WillStand(*path) == SaveWriter::Standing::Nothing || writer_->Remove(*path);
}

}  // namespace platform
