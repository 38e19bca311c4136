#include "progress/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;

std::unique_ptr<SaveFolderLock> SaveFolderLock::Take(const fs::path& folder, std::chrono::milliseconds wait) {
    std::error_code error;
    fs::create_directories(folder, error);
    const int fd = ::open((folder / kFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A folder where not even the lock file can be made is no folder to save in; the stores
    // say so when they open, and the game goes on without saves rather than stopping here.
    if (fd < 0) return std::unique_ptr<SaveFolderLock>(new SaveFolderLock(-1));
    const auto giveUp = std::chrono::steady_clock::now() + wait;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (std::chrono::steady_clock::now() >= giveUp) {
            ::close(fd);
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::unique_ptr<SaveFolderLock>(new SaveFolderLock(fd));
}

std::shared_ptr<SaveFolderLock> SaveFolderLock::Share(const fs::path& folder, std::chrono::milliseconds wait) {
    // Bot workers start games on threads, each on its own folder.
    static std::mutex guard;
    static std::map<fs::path, std::weak_ptr<SaveFolderLock>> held;
    const std::lock_guard<std::mutex> lock(guard);
    std::error_code error;
    fs::path key = fs::weakly_canonical(folder, error);
    if (error) key = folder;
    if (std::shared_ptr<SaveFolderLock> shared = held[key].lock()) return shared;
    std::shared_ptr<SaveFolderLock> taken = Take(folder, wait);
    if (taken) held[key] = taken;
    return taken;
}

SaveFolderLock::~SaveFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}
