/*
 * Works out where saves live and turns key paths into file paths. The save directory comes from an
 * option, the environment or the home folder; FileForKeyPath then builds paths below it by text
 * alone, without touching the disk. LinkedFolder adds the check that text cannot give, asking the
 * disk whether a folder on the way is a symbolic link.
 */
#include "platform/save/SavePaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/save/SaveBatch.h"

namespace platform {
namespace fs = std::filesystem;
std::optional<fs::path> SavePaths::EnvironmentFolder(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    fs::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

fs::path SavePaths::HomeDirectory() {
    if (auto home = EnvironmentFolder("HOME")) return *home;
    // Covers an environment without a usable HOME. The entry lies in storage the C library may
    // reuse, so the path is copied out at once.
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return fs::path(entry->pw_dir);
    }
    std::error_code ec;
    return fs::current_path(ec);
}

namespace {

bool IsSafeComponent(std::string_view component) {
    // A NUL would end the name early in system calls, so the file opened would not be the one
    // checked.
    return component != ".." && component.find('\0') == std::string_view::npos;
}

}  // namespace

fs::path SavePaths::ResolveSaveDirectory(const std::optional<fs::path>& explicitDirectory) {
    if (explicitDirectory && !explicitDirectory->empty()) return *explicitDirectory;
    if (auto dataHome = EnvironmentFolder("XDG_DATA_HOME")) return *dataHome / "tamo";
    return HomeDirectory() / ".local" / "share" / "tamo";
}

std::optional<fs::path> SavePaths::FileForKeyPath(const fs::path& saveDirectory, std::string_view keyPath) {
    if (!keyPath.starts_with(kSaveFolder)) return std::nullopt;
    std::string_view rest = keyPath.substr(kSaveFolder.size());
    if (rest.empty() || rest.starts_with('/') || rest.ends_with('/')) return std::nullopt;
    fs::path file = saveDirectory / "SaveGame" / "01";
    int components = 0;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view component = rest.substr(0, slash);
        if (!IsSafeComponent(component)) return std::nullopt;
        // Empty parts and "." are dropped: SaveGame/01/a//./b.dat becomes a/b.dat below the
        // folder, with two components. SaveGame/01/. leaves none and is refused after the loop,
        // since it names the folder itself.
        if (!component.empty() && component != ".") {
            file /= std::string(component);
            ++components;
        }
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    if (components == 0) return std::nullopt;
    return file;
}

namespace {

bool IsLink(const fs::path& folder) {
    // Within a batch each folder is looked at once (the game's thread alone saves).
    thread_local KeptForBatch<std::unordered_map<std::string, bool>> looked;
    std::unordered_map<std::string, bool>* seen = looked.Get();
    if (seen != nullptr) {
        if (auto it = seen->find(folder.native()); it != seen->end()) return it->second;
    }
    std::error_code ec;
    // A folder that does not exist yet, or cannot be looked at, counts as no link.
    const bool link = fs::is_symlink(fs::symlink_status(folder, ec));
    if (seen != nullptr) seen->emplace(folder.native(), link);
    return link;
}

}  // namespace

std::optional<fs::path> SavePaths::LinkedFolder(const fs::path& saveDirectory, const fs::path& file) {
    fs::path folder = saveDirectory;
    // With /s as save directory and /s/SaveGame/01/a/b.dat as file, this looks at /s/SaveGame,
    // /s/SaveGame/01 and /s/SaveGame/01/a, outermost first. The relative path is worked out from
    // text only, so file has to be spelled with the same saveDirectory in front.
    for (const fs::path& component : file.parent_path().lexically_relative(saveDirectory)) {
        if (component == ".") continue;
        folder /= component;
        if (IsLink(folder)) return folder;
    }
    return std::nullopt;
}

std::string SavePaths::RelativeToSaveFolder(const fs::path& saveDirectory, const fs::path& file) {
    const fs::path folder = (saveDirectory / "SaveGame" / "01").lexically_normal();
    const fs::path relative = file.lexically_normal().lexically_relative(folder);
    if (relative.empty() || *relative.begin() == "..") return file.string();
    return std::string(kSaveFolder) + relative.generic_string();
}

bool SavePaths::EnsureSaveFolder(const std::filesystem::path& saveDirectory) {
    const std::filesystem::path folder = saveDirectory / "SaveGame" / "01";
    std::error_code ec;
    // create_directories returns false for a folder that is already there, so success is judged by
    // the error code and is_directory instead.
    std::filesystem::create_directories(folder, ec);
    const bool made = !ec && std::filesystem::is_directory(folder, ec);
    if (!made) Log::Error("cannot create save folder " + folder.string() + ": " + ec.message());
    return made;
}

}  // namespace platform
