/*
 * Turns trouble with save files into log lines, kept copies and a memory of which files fail to
 * save. Reports of an unreadable file or value keep a copy and name it in the same log line.
 * Writing goes through Replace, which first clears what a rename cannot replace and then records
 * the outcome in SaveProblems. SaveProblems guards its two sets with one mutex, so threads can
 * share it.
 */
#include "platform/save/SaveDamage.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/save/AtomicFile.h"
#include "platform/save/SavePaths.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

std::string KeptCopy(const fs::path& file, bool& kept) {
    std::optional<fs::path> copy = AtomicFile::KeepCorruptCopy(file);
    kept = copy.has_value();
    return copy ? "; a copy is kept as " + copy->string() : "; no copy could be kept";
}

// A regular file or a link is replaced by the rename itself; anything else must go first.
bool IsObstacle(const fs::path& file) {
    // symlink_status looks at the link itself, not its target. An error or a missing file makes
    // exists false, so neither counts as an obstacle and the write is simply tried.
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file, ec);
    return fs::exists(status) && !fs::is_regular_file(status) && !fs::is_symlink(status);
}

}  // namespace

SaveProblems::SaveProblems(SaveProblems&& other) noexcept { *this = std::move(other); }

SaveProblems& SaveProblems::operator=(SaveProblems&& other) noexcept {
    if (this == &other) return *this;
    // Takes both mutexes without deadlock, even if two moves cross. The self check must come
    // first, since locking one mutex twice is undefined.
    std::scoped_lock lock(guard_, other.guard_);
    said_ = std::move(other.said_);
    failing_ = std::move(other.failing_);
    return *this;
}

void SaveProblems::WarnOnce(const fs::path& file, std::string_view message) {
    std::lock_guard lock(guard_);
    // The key joins path and message, so two different messages about one file are both logged
    // while a repeat is dropped.
    if (said_.insert(file.string() + '\n' + std::string(message)).second) Log::Warning(message);
}

void SaveProblems::Saved(const fs::path& file) {
    std::lock_guard lock(guard_);
    // Forgetting the file lets its next failure be logged again.
    failing_.erase(file);
}

bool SaveProblems::SavingFailed() const {
    std::lock_guard lock(guard_);
    return !failing_.empty();
}

fs::path SaveProblems::FailedFile() const {
    std::lock_guard lock(guard_);
    // The set is ordered by path, so among several failures this is the first by path, not the
    // latest.
    return failing_.empty() ? fs::path() : *failing_.begin();
}

void SaveProblems::SaveFailed(const fs::path& file, std::string_view reason) {
    std::lock_guard lock(guard_);
    if (failing_.insert(file).second) {
        Log::Error("saving failed: cannot write " + file.filename().string() + " in the folder " +
                   file.parent_path().string() + " (" + std::string(reason) + "); progress is not being kept");
    }
}

bool SaveDamage::ReportFile(const fs::path& file, std::string_view reason) {
    bool kept = false;
    const std::string copy = KeptCopy(file, kept);
    Log::Error("cannot read save file " + file.string() + " (" + std::string(reason) + "), using defaults" + copy);
    return kept;
}

void SaveDamage::ReportValue(const fs::path& file, std::string_view name, std::string_view reason) {
    bool kept = false;
    Log::Warning("cannot read \"" + std::string(name) + "\" in save file " + file.string() + " (" +
                 std::string(reason) + "), using the default" + KeptCopy(file, kept));
}

void SaveDamage::ReportLink(const fs::path& file, SaveProblems& problems) {
    problems.WarnOnce(file, "save file " + file.string() +
                                " is a symbolic link: saves never follow links, so it is not read and the next save "
                                "replaces the link with a file");
}

bool SaveDamage::RefuseLinkedFolder(const fs::path& saveDirectory, const fs::path& file, SaveProblems& problems) {
    const std::optional<fs::path> link = SavePaths::LinkedFolder(saveDirectory, file);
    if (!link) return false;
    // Keyed by the link, so ten files below one linked folder give one warning, while the failure
    // is remembered for each file.
    problems.WarnOnce(*link,
                      "save folder " + link->string() +
                          " is a symbolic link: saves never follow links, so nothing below it is read or written");
    problems.SaveFailed(file, "a folder on its way is a symbolic link");
    return true;
}

bool SaveDamage::Replace(const fs::path& file, std::string_view bytes, bool blocked, SaveProblems& problems) {
    std::string error;
    if (blocked || IsObstacle(file)) {
        // Must come before the write, because a rename cannot put a file over a folder. If it
        // fails, nothing is written.
        std::optional<fs::path> aside = AtomicFile::MoveAside(file, error);
        if (!aside) {
            problems.SaveFailed(file, error);
            return false;
        }
        Log::Warning("save file " + file.string() + " could not be replaced; what stood there is kept as " +
                     aside->string());
    }
    if (!AtomicFile::Write(file, bytes, error)) {
        problems.SaveFailed(file, error);
        return false;
    }
    problems.Saved(file);
    return true;
}

}  // namespace platform
