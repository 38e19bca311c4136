#include "platform/save/FolderReadAhead.h"

#include <sys/stat.h>

#include <system_error>
#include <vector>

namespace platform {
namespace fs = std::filesystem;

namespace {
// A save folder holds a few hundred files; a folder with far more is not read ahead further.
constexpr std::size_t kMaxFiles = 1000;
}  // namespace

FolderReadAhead::FolderReadAhead(fs::path folder, std::chrono::milliseconds life)
    : until_(std::chrono::steady_clock::now() + life), thread_([this, folder = std::move(folder)] { Run(folder); }) {}

FolderReadAhead::~FolderReadAhead() {
    stopping_ = true;
    WaitForReads();
}

void FolderReadAhead::WaitForReads() {
    if (thread_.joinable()) thread_.join();
}

std::optional<FileReadResult> FolderReadAhead::Take(const fs::path& file) {
    std::optional<Read> taken;
    {
        const std::lock_guard lock(guard_);
        // Claimed either way: whatever is read of it from now on comes from the disk.
        claimed_.insert(file.native());
        if (std::chrono::steady_clock::now() > until_) {
            read_.clear();
        } else if (const auto found = read_.find(file.native()); found != read_.end()) {
            taken = std::move(found->second);
            read_.erase(found);
        }
    }
    // The disk is looked at outside the lock, which the reading thread needs meanwhile.
    if (!taken || LookAt(file) != taken->look) return std::nullopt;
    return std::move(taken->result);
}

std::optional<FolderReadAhead::Look> FolderReadAhead::LookAt(const fs::path& file) {
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0) return std::nullopt;
    constexpr long long kNano = 1'000'000'000;
    return Look{status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec * kNano + status.st_mtim.tv_nsec,
                status.st_ctim.tv_sec * kNano + status.st_ctim.tv_nsec};
}

void FolderReadAhead::Forget(const fs::path& file) {
    const std::lock_guard lock(guard_);
    read_.erase(file.native());
    claimed_.insert(file.native());
}

void FolderReadAhead::Run(const fs::path& folder) {
    // Folders are walked by hand: a linked folder is not entered, as the stores refuse them.
    std::vector<fs::path> folders{folder};
    std::size_t files = 0;
    while (!folders.empty() && files < kMaxFiles && !stopping_) {
        const fs::path current = std::move(folders.back());
        folders.pop_back();
        std::error_code ec;
        for (fs::directory_iterator it(current, ec), end; !ec && it != end && files < kMaxFiles && !stopping_;
             it.increment(ec)) {
            const fs::file_status status = it->symlink_status(ec);
            if (ec) break;
            if (fs::is_directory(status)) {
                folders.push_back(it->path());
            } else if (fs::is_regular_file(status)) {
                Keep(it->path());
                ++files;
            }
        }
    }
}

void FolderReadAhead::Keep(const fs::path& file) {
    {
        const std::lock_guard lock(guard_);
        if (claimed_.count(file.native()) != 0) return;
    }
    // A file that changes while it is read is left to the disk.
    const std::optional<Look> before = LookAt(file);
    FileReadResult read = AtomicFile::Read(file);
    if (!before || LookAt(file) != before) return;
    const std::lock_guard lock(guard_);
    if (claimed_.count(file.native()) == 0) read_.emplace(file.native(), Read{*before, std::move(read)});
}

}  // namespace platform
