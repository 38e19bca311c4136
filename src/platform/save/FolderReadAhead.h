#pragma once
// Reads the files under a folder on a thread of its own. A game's start reads each of its
// save files once, one small file at a time (every level's progress has two): read ahead, the
// start finds most of them read while it builds its scene. Each file read ahead is answered
// once, and only while the disk still shows the file as it was read (the same file, size and
// times: a look costs one system call where a read costs five); a file asked for before the
// thread reached it, or written or deleted since, is left to the disk, and so is everything
// once `life` has passed. Asked from one thread (the game's).
#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "platform/save/AtomicFile.h"

namespace platform {

class FolderReadAhead {
public:
    FolderReadAhead(std::filesystem::path folder, std::chrono::milliseconds life);
    ~FolderReadAhead();  // stops at the next file and waits for the thread
    FolderReadAhead(const FolderReadAhead&) = delete;
    FolderReadAhead& operator=(const FolderReadAhead&) = delete;

    // What the thread read at the path, or nothing (the disk is to be asked).
    std::optional<FileReadResult> Take(const std::filesystem::path& file);
    // The file changes or goes: what was read of it is no longer the disk's.
    void Forget(const std::filesystem::path& file);
    // Returns once the thread has been through the folder (a test waits for it).
    void WaitForReads();

private:
    // What the disk shows of a file: which file it is, its size and its times.
    struct Look {
        unsigned long long device = 0, inode = 0;
        long long size = 0, modified = 0, changed = 0;
        bool operator==(const Look&) const = default;
    };
    struct Read {
        Look look;
        FileReadResult result;
    };
    static std::optional<Look> LookAt(const std::filesystem::path& file);
    void Run(const std::filesystem::path& folder);
    void Keep(const std::filesystem::path& file);

    std::mutex guard_;
    std::unordered_map<std::string, Read> read_;
    std::unordered_set<std::string> claimed_;  // asked for, written or deleted: never kept
    const std::chrono::steady_clock::time_point until_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace platform
