#include "platform/save/SaveWriter.h"

#include <system_error>
#include <utility>

#include "platform/core/Log.h"

namespace platform {
namespace fs = std::filesystem;

SaveWriter::SaveWriter(Mode mode) : mode_(mode) {
    if (mode_ == Mode::Background) thread_ = std::thread([this] { Run(); });
}

SaveWriter::~SaveWriter() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(guard_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();  // the thread lands what is queued before it stops
}

bool SaveWriter::Write(const fs::path& file, std::string bytes, bool blocked, SaveProblems& problems) {
    Forget(file);
    Job job{file, std::move(bytes), blocked, &problems};
    if (mode_ == Mode::Immediate) return Land(job);
    Enqueue(std::move(job));
    return true;
}

bool SaveWriter::Remove(const fs::path& file) {
    Forget(file);
    Job job{file, std::nullopt};
    if (mode_ == Mode::Immediate) return Land(job);
    Enqueue(std::move(job));
    return true;
}

void SaveWriter::Enqueue(Job job) {
    {
        std::lock_guard lock(guard_);
        Queued& queued = queued_[job.file.native()];
        queued.bytes = job.bytes;
        // A write right behind one of the same file that has not started replaces it: the
        // disk goes through the same states in the same order, one fewer.
        Job* last = jobs_.empty() ? nullptr : &jobs_.back();
        if (last != nullptr && last->file == job.file && last->bytes && job.bytes) {
            last->bytes = std::move(job.bytes);
            return;
        }
        ++queued.jobs;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

bool SaveWriter::Land(const Job& job) {
    if (job.bytes) return SaveDamage::Replace(job.file, *job.bytes, job.blocked, *job.problems);
    std::string error;
    const bool removed = AtomicFile::Remove(job.file, error);
    if (!removed) Log::Error("cannot delete save file " + job.file.string() + ": " + error);
    return removed;
}

void SaveWriter::Run() {
    std::unique_lock lock(guard_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, and everything has landed
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        Land(job);
        lock.lock();
        busy_ = false;
        // Until now reads of the file answered the queued bytes; from here the disk has them.
        if (auto it = queued_.find(job.file.native()); it != queued_.end() && --it->second.jobs == 0) queued_.erase(it);
        if (jobs_.empty()) drained_.notify_all();
    }
}

void SaveWriter::Drain() {
    if (mode_ == Mode::Immediate) return;
    std::unique_lock lock(guard_);
    drained_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

FileReadResult SaveWriter::Read(const fs::path& file) {
    {
        std::lock_guard lock(guard_);
        if (auto it = queued_.find(file.native()); it != queued_.end()) {
            if (!it->second.bytes) return {};
            return {FileReadStatus::Ok, *it->second.bytes, {}};
        }
    }
    // Nothing can be queued between the look and the read: jobs come from this thread.
    Seen* seen = seen_.Get();
    if (seen != nullptr) {
        if (auto it = seen->reads.find(file.native()); it != seen->reads.end()) return it->second;
    }
    std::optional<FileReadResult> ahead = readAhead_ ? readAhead_->Take(file) : std::nullopt;
    FileReadResult read = ahead ? std::move(*ahead) : AtomicFile::Read(file);
    if (seen == nullptr) return read;
    return seen->reads.emplace(file.native(), std::move(read)).first->second;
}

void SaveWriter::ReadAhead(const fs::path& folder) {
    // Long enough for a game's start to read its folder, short enough that nothing is answered
    // from it once the game plays.
    constexpr std::chrono::milliseconds kReadAheadLife{3000};
    readAhead_ = std::make_unique<FolderReadAhead>(folder, kReadAheadLife);
}

SaveWriter::Standing SaveWriter::WillStand(const fs::path& file) {
    {
        std::lock_guard lock(guard_);
        if (auto it = queued_.find(file.native()); it != queued_.end()) {
            return it->second.bytes ? Standing::File : Standing::Nothing;
        }
    }
    Seen* seen = seen_.Get();
    if (seen != nullptr) {
        if (auto it = seen->standings.find(file.native()); it != seen->standings.end()) return it->second;
    }
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file, ec);
    const Standing standing = !fs::exists(status)           ? Standing::Nothing
                              : fs::is_regular_file(status) ? Standing::File
                                                            : Standing::Other;
    if (seen != nullptr) seen->standings.emplace(file.native(), standing);
    return standing;
}

void SaveWriter::Forget(const fs::path& file) {
    if (readAhead_) readAhead_->Forget(file);
    if (Seen* seen = seen_.Get()) {
        seen->reads.erase(file.native());
        seen->standings.erase(file.native());
    }
}

}  // namespace platform
