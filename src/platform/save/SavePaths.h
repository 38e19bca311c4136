#pragma once
// Where saves live, and the one gate every key passes on its way to a file: a key names a file
// under "SaveGame/01/" of the save directory and can never reach anywhere else.
#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

class SavePaths {
public:
    // The folder, below the save directory, that holds every key and path of both stores.
    static constexpr std::string_view kSaveFolder = "SaveGame/01/";

    // The --save-dir option when given, else $XDG_DATA_HOME/tamo, else ~/.local/share/tamo.
    static std::filesystem::path ResolveSaveDirectory(const std::optional<std::filesystem::path>& explicitDirectory);

    // An environment variable that names a folder; unset, empty and relative values count as
    // unset, as the XDG rules ask.
    static std::optional<std::filesystem::path> EnvironmentFolder(const char* name);

    // $HOME, else the account's home folder, else the working folder.
    static std::filesystem::path HomeDirectory();

    // Makes "SaveGame/01/" below the save directory when it is missing; false (logged) when it
    // cannot be made.
    static bool EnsureSaveFolder(const std::filesystem::path& saveDirectory);

    // Maps "SaveGame/01/<relative path>" to a file below the save directory. Refuses (returns
    // nothing) a path without that prefix, an absolute part, a ".." component, an empty file
    // name or a NUL byte. Never logs, so callers decide how to report.
    static std::optional<std::filesystem::path> FileForKeyPath(const std::filesystem::path& saveDirectory,
                                                               std::string_view keyPath);

    // The first folder between the save directory and file (both left out) that is a symbolic
    // link, or nothing. A save never goes through a linked folder: it could lead anywhere.
    static std::optional<std::filesystem::path> LinkedFolder(const std::filesystem::path& saveDirectory,
                                                             const std::filesystem::path& file);

    // The key-path form ("SaveGame/01/...") of a file below the save directory, for messages
    // and the dump; the file's own path when it lies elsewhere.
    static std::string RelativeToSaveFolder(const std::filesystem::path& saveDirectory,
                                            const std::filesystem::path& file);
};

}  // namespace platform
