#pragma once
// The save store: ".es3" files under "SaveGame/01/", one plain key per value, each file plain
// JSON (default settings) or sealed with AES under a password (given settings). The game writes
// a copy of everything it saves here; loads exist for tools, tests and later versions.
//
// As with the legacy store nothing throws: a bad file path is refused with a logged message; a
// file that cannot be opened (damaged, tampered with, another password) or a value of another
// type is logged with the path, answered with the default, and the file is copied beside itself
// as "<name>.corrupt" before a later write replaces it. Not thread-safe (main thread only).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/save/SaveCipher.h"
#include "platform/save/SaveDamage.h"
#include "platform/save/SaveSettings.h"
#include "platform/save/SaveStoreFile.h"
#include "platform/save/SaveValue.h"
#include "platform/save/SaveWriter.h"

namespace platform {

// What a sealed file says about one flag: nothing (the file or the key is missing, or the file
// is damaged), the flag, or that the file is sound but opens under none of the passwords tried.
struct SealedFlag {
    bool found = false;
    bool value = false;
    bool unopenable = false;
};

class SaveStore {
public:
    // Files resolve under saveDirectory/"SaveGame/01/"; a file argument is "SaveGame/01/...".
    // Writes go through `writer` (shared with the other store, so both keep one order), or
    // straight to the disk without one.
    explicit SaveStore(std::filesystem::path saveDirectory, SaveWriter* writer = nullptr);

    bool Initialise();  // creates the save folder; safe to call again
    bool IsInitialised() const { return initialised_; }
    // Files this store could not save (logged once each), for a screen that tells the player.
    const SaveProblems& Problems() const { return problems_; }
    const std::filesystem::path& SaveDirectory() const { return saveDirectory_; }

    // Writes the file with `settings`, keeping its other keys; a file that holds the value
    // already, under those settings, is left as it is. False when nothing could be written.
    bool SaveBool(std::string_view key, bool value, std::string_view file, const SaveSettings& settings = {});
    bool SaveInt(std::string_view key, std::int32_t value, std::string_view file, const SaveSettings& settings = {});
    bool SaveIntList(std::string_view key, const std::vector<std::int32_t>& value, std::string_view file,
                     const SaveSettings& settings = {});

    bool LoadBool(std::string_view key, std::string_view file, bool defaultValue, const SaveSettings& settings = {});
    std::int32_t LoadInt(std::string_view key, std::string_view file, std::int32_t defaultValue,
                         const SaveSettings& settings = {});
    std::vector<std::int32_t> LoadIntList(std::string_view key, std::string_view file,
                                          std::vector<std::int32_t> defaultValue = {},
                                          const SaveSettings& settings = {});

    // The boolean under key in a sealed file, opened with the first of `candidates` that opens
    // it: what the game checks a legacy value against, since only this file is authenticated.
    // A file that opens under none of them is reported and kept as "<name>.corrupt".
    SealedFlag LoadSealedBool(std::string_view key, std::string_view file, const std::vector<SaveSettings>& candidates);

    bool KeyExists(std::string_view key, std::string_view file, const SaveSettings& settings = {});
    bool FileExists(std::string_view file);
    bool DeleteFile(std::string_view file);  // true when the file is gone

private:
    enum class FileState { Missing, Ok, Unreadable, Locked };  // as in LegacySaveStore

    std::optional<std::filesystem::path> Resolve(std::string_view file, std::string_view operation);
    // sealed: whether the file read was sealed.
    FileState ReadFile(const std::filesystem::path& path, const SaveSettings& settings, SaveStoreFile& contents,
                       bool* sealed = nullptr);
    std::optional<SaveValue> Load(std::string_view key, std::string_view file, SaveValueType type,
                                  const SaveSettings& settings);
    bool Save(std::string_view key, const SaveValue& value, std::string_view file, const SaveSettings& settings);
    // The file's contents opened with `settings`, parsed once while its bytes stay the same;
    // sealed: whether the file is.
    std::optional<SaveStoreFile> Parse(const std::filesystem::path& path, const std::string& bytes,
                                       const SaveSettings& settings, std::string& error, bool* sealed = nullptr);

    std::filesystem::path saveDirectory_;
    bool initialised_ = false;
    SaveProblems problems_;
    SaveCipher cipher_;
    std::unique_ptr<SaveWriter> ownWriter_;  // when none is given
    SaveWriter* writer_;
    // The last contents opened at each path and the bytes and settings they came from: a
    // level's progress is read key by key, and a sealed file would be opened again for each.
    struct Opened {
        std::string bytes;
        SaveSettings settings;
        SaveStoreFile contents;
        bool sealed = false;
    };
    std::unordered_map<std::string, Opened> opened_;
};

}  // namespace platform
