#pragma once
// Hands the stores' file replacements and deletions to the disk in the order they were asked
// for. In the background the frame never waits for a flush: the jobs go to a thread of their
// own, and until a job has landed, reads of its file answer what it will hold, so the stores see
// their own writes at once. Every job keeps the atomic contract of AtomicFile (temporary file,
// flush, rename, folder flush): a crash leaves each file old or new, never half of either.
// The owner drains the writer before anything else may read the folder (exit, scene change);
// the destructor drains it too. Jobs are asked for from one thread (the game's).
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/save/AtomicFile.h"
#include "platform/save/FolderReadAhead.h"
#include "platform/save/SaveBatch.h"
#include "platform/save/SaveDamage.h"

namespace platform {

class SaveWriter {
public:
    enum class Mode { Immediate, Background };
    explicit SaveWriter(Mode mode = Mode::Immediate);
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Replaces the file with bytes as SaveDamage::Replace does; a failure lands in problems,
    // which must outlive the writer's jobs. Immediate: whether it was written; in the
    // background: true (the outcome is reported to problems when it lands).
    bool Write(const std::filesystem::path& file, std::string bytes, bool blocked, SaveProblems& problems);
    // Deletes the file durably; a failure is logged. Answers as Write does.
    bool Remove(const std::filesystem::path& file);

    // The file as it will be once every queued job has landed: queued bytes, a queued deletion
    // (Missing), or what the disk holds (read once while a SaveBatch lives).
    FileReadResult Read(const std::filesystem::path& file);
    // What will stand at the path once the queue has landed (looked at once in a batch).
    enum class Standing { Nothing, File, Other };
    Standing WillStand(const std::filesystem::path& file);

    // Returns once every job asked for so far has landed (written, or failed and reported).
    void Drain();

    // Reads the files under `folder` on another thread; for the first moments, reads of them
    // answer what it found (see FolderReadAhead).
    void ReadAhead(const std::filesystem::path& folder);

private:
    struct Job {
        std::filesystem::path file;
        std::optional<std::string> bytes;  // none: delete the file
        bool blocked = false;
        SaveProblems* problems = nullptr;
    };
    // The newest content queued for a file, and how many of its jobs have not landed.
    struct Queued {
        std::optional<std::string> bytes;
        int jobs = 0;
    };

    // What the disk held at a path, read or looked at in the current batch; the game's thread
    // alone uses it. Each write or deletion forgets its file. Files are known by their path's
    // text: the stores make each path one way, and comparing paths part by part is slow.
    struct Seen {
        std::map<std::string, FileReadResult, std::less<>> reads;
        std::map<std::string, Standing, std::less<>> standings;
    };
    void Forget(const std::filesystem::path& file);

    void Enqueue(Job job);
    static bool Land(const Job& job);
    void Run();

    const Mode mode_;
    mutable std::mutex guard_;
    std::condition_variable wake_;     // a job arrived, or the writer stops
    std::condition_variable drained_;  // the queue went empty
    std::deque<Job> jobs_;
    std::map<std::string, Queued, std::less<>> queued_;
    bool busy_ = false;  // the thread holds a job it took off the queue
    bool stopping_ = false;
    std::thread thread_;
    KeptForBatch<Seen> seen_;
    std::unique_ptr<FolderReadAhead> readAhead_;
};

}  // namespace platform
