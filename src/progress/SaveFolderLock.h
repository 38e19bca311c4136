#pragma once
// One game per save folder: two games writing the same files at once would each overwrite the
// other's counts. A game holds an advisory lock (flock) on a lock file at the top of its save
// folder for as long as it runs; the system drops the lock when the process ends, however it
// ends, so a killed game never leaves its folder locked.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string_view>

class SaveFolderLock {
public:
    static constexpr std::string_view kFileName = "tamo.lock";

    // Takes the lock on `folder` (created if missing), trying again until `wait` has passed;
    // none when another holder keeps it that long.
    static std::unique_ptr<SaveFolderLock> Take(const std::filesystem::path& folder, std::chrono::milliseconds wait);

    // The games of one process (the tests' several worlds) share one lock per folder: the same
    // lock while any of them holds it, else a newly taken one.
    static std::shared_ptr<SaveFolderLock> Share(const std::filesystem::path& folder, std::chrono::milliseconds wait);

    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

private:
    explicit SaveFolderLock(int fd) : fd_(fd) {}
    int fd_;  // -1 when the lock file could not be made
};
