/*
 * Loads and saves single values by key, with the files read and written through a SaveWriter. Each
 * operation first goes through Resolve, which turns the key into a checked file path; loads, saves
 * and existence checks then call ReadFile, whose FileState decides what happens next. Saving is a
 * read, change and rewrite of the whole file, so entries under other tags survive. Parsed contents
 * are kept per path and reused while the file's bytes stay the same.
 */
#include "platform/save/LegacySaveStore.h"

#include <system_error>

#include "platform/core/Log.h"
#include "platform/save/AtomicFile.h"
#include "platform/save/SaveDamage.h"
#include "platform/save/SavePaths.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

// The single value of a file without tags lives under the empty entry name.
std::string EntryName(const LegacySaveKey& key) { return key.tag.value_or(""); }

}  // namespace

// A writer passed in is not owned and must outlive the store. Initialisers run in the order the
// header declares the members, so ownWriter_ has to stay declared before writer_, which may point
// into it.
LegacySaveStore::LegacySaveStore(fs::path saveDirectory, SaveWriter* writer)
    : saveDirectory_(std::move(saveDirectory)),
      ownWriter_(writer == nullptr ? std::make_unique<SaveWriter>() : nullptr),
      writer_(writer == nullptr ? ownWriter_.get() : writer) {}

bool LegacySaveStore::Initialise() {
    initialised_ = SavePaths::EnsureSaveFolder(saveDirectory_);
    return initialised_;
}

// The one gate from key to path, used by loading, saving, existence checks and deleting alike. The
// operation name serves only the log text.
std::optional<LegacySaveStore::Target> LegacySaveStore::Resolve(std::string_view key, std::string_view operation) {
    std::string error;
    std::optional<LegacySaveKey> parsed = LegacySaveKey::Parse(key, error);
    if (!parsed) {
        // The key itself may hold the password, so only the reason is logged.
        Log::Error("refused save key for " + std::string(operation) + ": " + error);
        return std::nullopt;
    }
    std::optional<fs::path> file = SavePaths::FileForKeyPath(saveDirectory_, parsed->path);
    if (!file) {
        // The path can be logged because Parse refuses one holding "&" or "=", so no query
        // parameter with its password can be part of it.
        Log::Error("refused save key for " + std::string(operation) + ": \"" + parsed->path +
                   "\" is not a file path under " + std::string(SavePaths::kSaveFolder));
        return std::nullopt;
    }
    if (SaveDamage::RefuseLinkedFolder(saveDirectory_, *file, problems_)) return std::nullopt;
    return Target{std::move(*parsed), std::move(*file)};
}

// Fills contents only when it answers Ok; otherwise the caller's object stays as it was passed in,
// which lets Save start from an empty file.
LegacySaveStore::FileState LegacySaveStore::ReadFile(const fs::path& file, LegacySaveFile& contents) {
    const FileReadResult read = writer_->Read(file);
    if (read.status == FileReadStatus::Missing) return FileState::Missing;
    if (read.status == FileReadStatus::Link) {
        SaveDamage::ReportLink(file, problems_);
        return FileState::Unreadable;
    }
    // This string carries either the read error or, once Parse has overwritten it, the parse
    // error, so both kinds of failure share the report at the end.
    std::string error = read.error;
    if (read.status == FileReadStatus::Ok) {
        // The file's bytes are still fetched through the writer each time; a match spares only the
        // parsing. Comparing bytes means a file changed from outside is parsed anew and a stale
        // entry is never answered.
        if (auto found = parsed_.find(file.native()); found != parsed_.end() && found->second.bytes == read.bytes) {
            contents = found->second.contents;
            return FileState::Ok;
        }
        if (std::optional<LegacySaveFile> parsed = LegacySaveFile::Parse(read.bytes, error)) {
            parsed_[file.native()] = {read.bytes, *parsed};
            contents = std::move(*parsed);
            return FileState::Ok;
        }
    }
    return SaveDamage::ReportFile(file, error) ? FileState::Unreadable : FileState::Locked;
}

// A file that cannot be read counts as absent, and asking reports the damage just as a load would.
// For a tag only the entry's presence is checked, not its type or password.
bool LegacySaveStore::Exists(std::string_view key) {
    std::optional<Target> target = Resolve(key, "exists");
    if (!target) return false;
    LegacySaveFile contents;
    if (ReadFile(target->file, contents) != FileState::Ok) return false;
    return !target->key.tag || contents.Has(*target->key.tag);
}

std::optional<SaveValue> LegacySaveStore::Load(std::string_view key, SaveValueType type) {
    std::optional<Target> target = Resolve(key, "load");
    if (!target) return std::nullopt;
    LegacySaveFile contents;
    if (ReadFile(target->file, contents) != FileState::Ok) return std::nullopt;
    std::string error;
    const std::string entry = EntryName(target->key);
    std::optional<SaveValue> value = contents.Get(entry, type, target->key.obfuscated, target->key.password, error);
    // An empty error means the entry is simply absent, as on a first start, so the caller's
    // default is used without a log message.
    if (!value && !error.empty()) SaveDamage::ReportValue(target->file, entry.empty() ? "value" : entry, error);
    return value;
}

bool LegacySaveStore::Save(std::string_view key, const SaveValue& value) {
    std::optional<Target> target = Resolve(key, "save");
    if (!target) return false;
    LegacySaveFile contents;
    // An unreadable file has been kept aside by ReadFile; the new value starts a fresh file. A
    // locked one (no copy could be kept) is moved aside whole before the write.
    const FileState state = ReadFile(target->file, contents);
    // A copy, since Clear and Set change contents in place and the old entries are needed for the
    // comparison below.
    const auto before = contents.Entries();
    if (!target->key.tag) contents.Clear();
    contents.Set(EntryName(target->key), value, target->key.obfuscated, target->key.password);
    if (state == FileState::Ok && contents.Entries() == before) return true;
    std::string bytes = contents.Serialise();
    // Copies the bytes before the next line moves them away. Should the write fail, this entry
    // does no harm: ReadFile uses it only if the bytes it reads are the same.
    parsed_[target->file.native()] = {bytes, contents};  // what is written is what the next read opens
    return writer_->Write(target->file, std::move(bytes), state == FileState::Locked, problems_);
}

bool LegacySaveStore::LoadBool(std::string_view key, bool defaultValue) {
    std::optional<SaveValue> value = Load(key, SaveValueType::Bool);
    // Load asked for this very type, so std::get finds the alternative it names; the int and list
    // versions rely on the same.
    return value ? std::get<bool>(*value) : defaultValue;
}

std::int32_t LegacySaveStore::LoadInt(std::string_view key, std::int32_t defaultValue) {
    std::optional<SaveValue> value = Load(key, SaveValueType::Int);
    return value ? std::get<std::int32_t>(*value) : defaultValue;
}

std::vector<std::int32_t> LegacySaveStore::LoadIntList(std::string_view key, std::vector<std::int32_t> defaultValue) {
    std::optional<SaveValue> value = Load(key, SaveValueType::IntList);
    return value ? std::get<std::vector<std::int32_t>>(std::move(*value)) : std::move(defaultValue);
}

bool LegacySaveStore::SaveBool(std::string_view key, bool value) { return Save(key, SaveValue(value)); }
bool LegacySaveStore::SaveInt(std::string_view key, std::int32_t value) { return Save(key, SaveValue(value)); }
bool LegacySaveStore::SaveIntList(std::string_view key, const std::vector<std::int32_t>& value) {
    return Save(key, SaveValue(value));
}

bool LegacySaveStore::DeleteFile(std::string_view key) {
    std::optional<Target> target = Resolve(key, "delete");
    if (!target) return false;
    // A file the writer already counts as gone is a success without a Remove, so deleting twice
    // answers true both times. The parsed contents may stay behind, because ReadFile answers
    // Missing before it looks at them.
    return writer_->WillStand(target->file) == SaveWriter::Standing::Nothing || writer_->Remove(target->file);
}

}  // namespace platform
