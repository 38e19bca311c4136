#pragma once
// Snapshot files (".tamo"): one record per saving component in a compact binary form (CBOR),
// wrapped with a format name and version. Writes are atomic like every save. Errors come back
// as text so the caller can word its own messages; a damaged file is also logged and kept aside
// as "<name>.corrupt".
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

struct SnapshotWriteResult {
    bool ok = false;
    std::string error;  // why it failed, when it did
};

struct SnapshotReadResult {
    bool loadSuccess = false;
    bool missing = false;  // the file does not exist: not an error of the file
    nlohmann::json data;   // the record, when loaded
    std::string error;     // why it failed, when it did
};

class Snapshot {
public:
    static constexpr std::string_view kFormat = "tamo-snapshot";
    static constexpr int kVersion = 1;
    static constexpr std::string_view kExtension = ".tamo";

    // saveDirectory/"SaveGame/01"/subFolder/(saveId + ".tamo"). Refuses a folder with ".." or
    // an absolute part and an id that is empty or holds a path separator.
    static std::optional<std::filesystem::path> FilePath(const std::filesystem::path& saveDirectory,
                                                         std::string_view subFolder, std::string_view saveId);

    static SnapshotWriteResult Write(const std::filesystem::path& file, const nlohmann::json& record);
    static SnapshotReadResult Read(const std::filesystem::path& file);
    static bool Delete(const std::filesystem::path& file);  // true when the file is gone
};

}  // namespace platform
