/*
 * Replaces, reads, deletes and sets aside whole files with POSIX calls. A write runs Stage, which
 * syncs the bytes in a temporary file, then Commit, which renames it over the target and syncs the
 * folder. CopyDurably sends copies of damaged files down the same path, while MoveAside renames
 * directly. The name tests and the code that makes the names share the marker constants, so both
 * sides change together. Threads share only an atomic count of changes, raised by Commit and
 * Remove.
 */
#include "platform/save/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

namespace platform {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kTempMarker = ".tmp-";
constexpr std::string_view kCorruptSuffix = ".corrupt";
constexpr std::string_view kBlockedSuffix = ".blocked-";
constexpr int kMaxCorruptCopies = 100;
constexpr int kMaxBlockedCopies = 100;
// mkstemp fills the six X of the pattern with letters and digits.
constexpr std::size_t kTempRandomLength = 6;

std::atomic<long> gFilesChanged{0};

// Reads errno when called, so it has to run before close, remove or another call that may
// overwrite the cause.
std::string ErrnoText(std::string_view what, const fs::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// write may accept only part of the bytes, so the view is cut by what went out and the rest tried
// again: of 10 bytes with 4 written, 6 remain. A call interrupted by a signal is simply repeated.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// fsync on a folder makes a rename inside it survive a power cut.
bool SyncPath(const fs::path& path, int flags, std::string& error) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) {
        error = ErrnoText("cannot open", path);
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    if (!ok) error = ErrnoText("cannot sync", path);
    ::close(fd);
    return ok;
}

// A bare name such as slot.json has an empty parent path, which cannot be opened for a sync, so
// the current folder stands in.
fs::path FolderOf(const fs::path& target) { return target.has_parent_path() ? target.parent_path() : fs::path("."); }

// Sizes are compared first, then blocks of 64 KiB. A file that cannot be opened or read to its end
// counts as different.
bool SameContents(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::file_size(a, ec) != fs::file_size(b, ec) || ec) return false;
    std::ifstream first(a, std::ios::binary);
    std::ifstream second(b, std::ios::binary);
    std::vector<char> bufferA(64 * 1024);
    std::vector<char> bufferB(64 * 1024);
    while (first && second) {
        first.read(bufferA.data(), static_cast<std::streamsize>(bufferA.size()));
        second.read(bufferB.data(), static_cast<std::streamsize>(bufferB.size()));
        if (first.gcount() != second.gcount()) return false;
        if (std::memcmp(bufferA.data(), bufferB.data(), static_cast<std::size_t>(first.gcount())) != 0) return false;
    }
    return first.eof() && second.eof();
}

// Stage with no bytes only reserves a unique name beside the target. copy_file then fills that
// file, which needs its own sync because the one in Stage covered an empty file.
bool CopyDurably(const fs::path& source, const fs::path& target) {
    std::string error;
    std::optional<fs::path> staged = AtomicFile::Stage(target, {}, error);
    if (!staged) return false;
    std::error_code ec;
    fs::copy_file(source, *staged, fs::copy_options::overwrite_existing, ec);
    if (ec || !SyncPath(*staged, O_RDONLY, error) || !AtomicFile::Commit(*staged, target, error)) {
        fs::remove(*staged, ec);
        return false;
    }
    return true;
}

}  // namespace

bool AtomicFile::Write(const fs::path& target, std::string_view bytes, std::string& error) {
    std::optional<fs::path> staged = Stage(target, bytes, error);
    if (!staged) return false;
    if (!Commit(*staged, target, error)) {
        std::error_code ec;
        fs::remove(*staged, ec);
        return false;
    }
    return true;
}

std::optional<fs::path> AtomicFile::Stage(const fs::path& target, std::string_view bytes, std::string& error) {
    const fs::path folder = FolderOf(target);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create folder " + folder.string() + ": " + ec.message();
        return std::nullopt;
    }
    // Same folder as the target, because rename works only within one filesystem. For
    // saves/slot.json the pattern is saves/.slot.json.tmp-XXXXXX, and mkstemp writes the chosen
    // name back into it.
    std::string pattern = (folder / ("." + target.filename().string() + std::string(kTempMarker) + "XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        error = ErrnoText("cannot create temporary file for", target);
        return std::nullopt;
    }
    const fs::path staged = pattern;
    const bool written = WriteAll(fd, bytes);
    if (!written) error = ErrnoText("cannot write", staged);
    const bool synced = written && ::fsync(fd) == 0;
    if (written && !synced) error = ErrnoText("cannot sync", staged);
    // close runs whatever came before, so the descriptor is not leaked. Each step sets its text
    // only if the earlier ones succeeded, which keeps the first cause.
    const bool closed = ::close(fd) == 0;
    if (synced && !closed) error = ErrnoText("cannot close", staged);
    if (!written || !synced || !closed) {
        fs::remove(staged, ec);
        return std::nullopt;
    }
    return staged;
}

bool AtomicFile::Commit(const fs::path& staged, const fs::path& target, std::string& error) {
    if (::rename(staged.c_str(), target.c_str()) != 0) {
        error = ErrnoText("cannot replace", target);
        return false;
    }
    // Counted as soon as the rename is done: if the folder sync then fails, the result is false
    // although the target already has the new contents.
    ++gFilesChanged;
    return SyncPath(FolderOf(target), O_RDONLY | O_DIRECTORY, error);
}

bool AtomicFile::Remove(const fs::path& path, std::string& error) {
    std::error_code ec;
    // remove answers false without an error code when nothing stood there; that is a success with
    // nothing to count or sync.
    if (!fs::remove(path, ec)) {
        if (ec) error = ec.message();
        return !ec;
    }
    ++gFilesChanged;
    return SyncPath(FolderOf(path), O_RDONLY | O_DIRECTORY, error);
}

long AtomicFile::FilesChanged() { return gFilesChanged.load(); }

FileReadResult AtomicFile::Read(const fs::path& path, Links links) {
    FileReadResult result;
    // O_NOFOLLOW: a link planted in the save folder must not make us read what it points at;
    // O_NONBLOCK: opening a pipe must not hang the game.
    const int follow = links == Links::Refuse ? O_NOFOLLOW : 0;
    const int fd = ::open(path.c_str(), O_RDONLY | follow | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return result;
        result.status = errno == ELOOP ? FileReadStatus::Link : FileReadStatus::Failed;
        result.error = errno == ELOOP ? "a symbolic link" : std::strerror(errno);
        return result;
    }
    struct stat info {};
    result.status = FileReadStatus::Failed;
    // fstat asks about the open descriptor, so the checks apply to the very file that is read,
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        result.error = std::string("cannot stat: ") + std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        result.status = FileReadStatus::NotAFile;
        result.error = "not a regular file";
    } else if (static_cast<std::uintmax_t>(info.st_size) > kMaxReadBytes) {
        result.error = "too large for a save file";
    } else {
        result.bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        while (done < result.bytes.size()) {
            const ssize_t got = ::read(fd, result.bytes.data() + done, result.bytes.size() - done);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            done += static_cast<std::size_t>(got);
        }
        // An empty file is Ok at once. One that shrank after fstat ends the loop with a read of 0
        // and stays Failed, with the partial bytes dropped.
        if (done == result.bytes.size()) {
            result.status = FileReadStatus::Ok;
        } else {
            result.error = "cannot read";
            result.bytes.clear();
        }
    }
    ::close(fd);
    return result;
}

bool AtomicFile::IsTemporaryName(std::string_view fileName) {
    const std::size_t marker = fileName.rfind(kTempMarker);
    // The marker must leave room for the dot and at least one more character. In .a.tmp-Ab12Cd it
    // sits at 2 and the name passes; in ..tmp-Ab12Cd it sits at 1 and the name fails.
    if (!fileName.starts_with('.') || marker == std::string_view::npos || marker < 2) return false;
    const std::string_view random = fileName.substr(marker + kTempMarker.size());
    return random.size() == kTempRandomLength && std::all_of(random.begin(), random.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c));
           });
}

// Run it while no write below the folder is between Stage and Commit: a fresh temporary file has
// the same form of name and would be deleted too.
int AtomicFile::RemoveStaleTemporaries(const fs::path& folder) {
    int removed = 0;
    std::error_code ec;
    // The iterator does not descend into linked folders; symlink_status keeps links themselves out.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // The name first: looking at what a file is costs a call to the system for each.
        if (!IsTemporaryName(it->path().filename().string()) || !fs::is_regular_file(it->symlink_status(ec))) continue;
        // A separate code, because an error in ec ends the walk and one file that cannot be
        // deleted should not.
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

std::optional<fs::path> AtomicFile::MoveAside(const fs::path& path, std::string& error) {
    for (int copy = 1; copy <= kMaxBlockedCopies; ++copy) {
        fs::path target = path;
        target += std::string(kBlockedSuffix) + std::to_string(copy);
        std::error_code ec;
        // rename would silently replace a file already at the target, so taken names are skipped;
        // symlink_status makes a dangling link count as taken.
        if (fs::exists(fs::symlink_status(target, ec))) continue;
        if (::rename(path.c_str(), target.c_str()) != 0) {
            error = ErrnoText("cannot move aside", path);
            return std::nullopt;
        }
        if (!SyncPath(FolderOf(path), O_RDONLY | O_DIRECTORY, error)) return std::nullopt;
        return target;
    }
    error = "too many copies already moved aside for " + path.string();
    return std::nullopt;
}

std::optional<fs::path> AtomicFile::KeepCorruptCopy(const fs::path& path) {
    std::error_code status;
    if (!fs::is_regular_file(fs::symlink_status(path, status))) return std::nullopt;
    // Tries slot.json.corrupt, then slot.json.corrupt.1 up to .99. An existing copy with the same
    // contents is returned as it is, so meeting the same damage again adds no file.
    for (int copy = 0; copy < kMaxCorruptCopies; ++copy) {
        fs::path target = path;
        target += kCorruptSuffix;
        if (copy > 0) target += "." + std::to_string(copy);
        std::error_code ec;
        if (!fs::exists(target, ec)) {
            if (CopyDurably(path, target)) return target;
            return std::nullopt;
        }
        if (SameContents(path, target)) return target;
    }
    return std::nullopt;
}

bool AtomicFile::IsCorruptCopyName(std::string_view fileName) {
    const std::size_t at = fileName.rfind(kCorruptSuffix);
    if (at == std::string_view::npos) return false;
    const std::string_view rest = fileName.substr(at + kCorruptSuffix.size());
    if (rest.empty()) return true;
    if (rest.size() < 2 || rest[0] != '.') return false;
    return rest.substr(1).find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace platform
