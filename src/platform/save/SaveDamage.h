#pragma once
// What both stores do with something they cannot read: say so in the log, naming the file, and
// keep a copy of the file as "<name>.corrupt" so the next write cannot lose what was in it.
// And what they do with a file they cannot replace: move the obstacle aside and write, and when
// even that fails, say it once and remember it, so a screen can tell the player saving is off.
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace platform {

// Per store: the problems already logged (each once) and the files whose last save failed.
// Saves that land on the writer's thread report here while the game asks, hence the guard.
class SaveProblems {
public:
    SaveProblems() = default;
    // A store moves with what it has seen (moved while no write of it is queued).
    SaveProblems(SaveProblems&& other) noexcept;
    SaveProblems& operator=(SaveProblems&& other) noexcept;

    // Logs the message at the warning level the first time it comes for this file.
    void WarnOnce(const std::filesystem::path& file, std::string_view message);
    void SaveFailed(const std::filesystem::path& file, std::string_view reason);
    void Saved(const std::filesystem::path& file);

    bool SavingFailed() const;
    // One file whose last save failed; empty when none.
    std::filesystem::path FailedFile() const;

private:
    mutable std::mutex guard_;
    std::set<std::string> said_;
    std::set<std::filesystem::path> failing_;
};

class SaveDamage {
public:
    // The whole file is unusable (damaged, tampered with, sealed under another password).
    // Answers whether the copy was kept: when it was not, the file must not be overwritten.
    static bool ReportFile(const std::filesystem::path& file, std::string_view reason);
    // One value in an otherwise good file is unusable (wrong type, damaged value).
    static void ReportValue(const std::filesystem::path& file, std::string_view name, std::string_view reason);
    // A symbolic link stands where a save file should be: it is neither read nor copied, and the
    // next save replaces the link itself (never what it points at).
    static void ReportLink(const std::filesystem::path& file, SaveProblems& problems);

    // True (logged once, and counted as a failed save) when a folder on the way to file, below
    // the save directory, is a symbolic link.
    static bool RefuseLinkedFolder(const std::filesystem::path& saveDirectory, const std::filesystem::path& file,
                                   SaveProblems& problems);

    // Writes the file atomically. When something that cannot be replaced stands there (a
    // folder, a pipe, or `blocked`: a damaged file whose copy could not be kept) it is moved
    // aside as "<name>.blocked-N" first. A failure is logged once and remembered in problems.
    static bool Replace(const std::filesystem::path& file, std::string_view bytes, bool blocked,
                        SaveProblems& problems);
};

}  // namespace platform
