#pragma once
// The legacy save store: the one the game reads back at every start. Keys are path strings with
// query parameters (see LegacySaveKey); each file holds one value or a set of tagged entries.
//
// Nothing here throws or crashes on a bad file. A key that is malformed or would leave the save
// folder is refused with a logged message. A value that cannot be read (damaged file, wrong
// type) is logged with the file's path, answered with the caller's default, and the file is
// copied beside itself as "<name>.corrupt" before any later write can replace it.
// Not thread-safe: the game calls it from its main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/save/LegacySaveFile.h"
#include "platform/save/LegacySaveKey.h"
#include "platform/save/SaveDamage.h"
#include "platform/save/SaveValue.h"
#include "platform/save/SaveWriter.h"

namespace platform {

class LegacySaveStore {
public:
    // Keys resolve to files under saveDirectory/"SaveGame/01/". Writes go through `writer`
    // (shared with the other store, so both keep one order), or straight to the disk without one.
    explicit LegacySaveStore(std::filesystem::path saveDirectory, SaveWriter* writer = nullptr);

    // Creates the save folder. Safe to call again; answers whether the folder is usable.
    bool Initialise();
    bool IsInitialised() const { return initialised_; }
    // Files this store could not save (logged once each), for a screen that tells the player.
    const SaveProblems& Problems() const { return problems_; }
    const std::filesystem::path& SaveDirectory() const { return saveDirectory_; }

    // Without a tag: whether the file exists (and can be read). With one: whether the file holds it.
    bool Exists(std::string_view key);

    bool LoadBool(std::string_view key, bool defaultValue);
    std::int32_t LoadInt(std::string_view key, std::int32_t defaultValue);
    std::vector<std::int32_t> LoadIntList(std::string_view key, std::vector<std::int32_t> defaultValue = {});

    // With a tag the entry is created or replaced and the file's other entries stay; without
    // one the file is replaced by the single value. A file that holds exactly that already is
    // left as it is. False when nothing could be written.
    bool SaveBool(std::string_view key, bool value);
    bool SaveInt(std::string_view key, std::int32_t value);
    bool SaveIntList(std::string_view key, const std::vector<std::int32_t>& value);

    // Deletes the file the key names, whatever its tag. True when the file is gone.
    bool DeleteFile(std::string_view key);

private:
    struct Target {
        LegacySaveKey key;
        std::filesystem::path file;
    };
    // Unreadable: logged and a copy kept aside. Locked: unreadable and no copy could be kept,
    // so the file must not be replaced.
    enum class FileState { Missing, Ok, Unreadable, Locked };

    std::optional<Target> Resolve(std::string_view key, std::string_view operation);
    FileState ReadFile(const std::filesystem::path& file, LegacySaveFile& contents);
    std::optional<SaveValue> Load(std::string_view key, SaveValueType type);
    bool Save(std::string_view key, const SaveValue& value);

    std::filesystem::path saveDirectory_;
    bool initialised_ = false;
    SaveProblems problems_;
    std::unique_ptr<SaveWriter> ownWriter_;  // when none is given
    SaveWriter* writer_;
    // The last contents read or written at each path, with their bytes: a level's progress is
    // read key by key, and its file would be parsed again for each key.
    struct Parsed {
        std::string bytes;
        LegacySaveFile contents;
    };
    std::unordered_map<std::string, Parsed> parsed_;
};

}  // namespace platform
