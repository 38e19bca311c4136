#pragma once
// Save files are replaced whole, never edited in place: the new bytes go to a uniquely named
// temporary file beside the old one, are flushed to the disk, and only then renamed over it.
// A crash at any moment leaves either the old file or the new one, never half of either.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/FileLimits.h"

namespace platform {

// Link: the path is a symbolic link, which is never followed. NotAFile: a folder, a pipe or a
// device stands where the file should be.
enum class FileReadStatus { Ok, Missing, Failed, Link, NotAFile };

struct FileReadResult {
    FileReadStatus status = FileReadStatus::Missing;
    std::string bytes;
    std::string error;  // set when Failed
};

class AtomicFile {
public:
    // Files above this size are not save files; reading refuses them instead of filling memory.
    static constexpr std::size_t kMaxReadBytes = kMaxFileBytes;

    // Stage + Commit. Creates missing folders. On failure returns false and sets error.
    static bool Write(const std::filesystem::path& target, std::string_view bytes, std::string& error);

    // First half of a write: a durable temporary file in the target's folder. Exposed so a
    // crash between the two halves can be reproduced.
    static std::optional<std::filesystem::path> Stage(const std::filesystem::path& target, std::string_view bytes,
                                                      std::string& error);
    // Second half: rename the staged file over the target and make the rename itself durable.
    static bool Commit(const std::filesystem::path& staged, const std::filesystem::path& target, std::string& error);

    // Deletes a file (a missing one is fine) and makes the deletion durable.
    static bool Remove(const std::filesystem::path& path, std::string& error);
    // Files this process has replaced or deleted so far, on any thread: what a benchmark counts.
    static long FilesChanged();

    // Save files are never read through a link; a user's own config file may well be one.
    enum class Links { Refuse, Follow };
    // Reads a regular file; a pipe is never waited on.
    static FileReadResult Read(const std::filesystem::path& path, Links links = Links::Refuse);

    // Temporary files are hidden and named ".<name>.tmp-XXXXXX"; readers of a folder skip them.
    static bool IsTemporaryName(std::string_view fileName);
    // Deletes the temporary files that interrupted writes left below a folder (links are not
    // followed, nothing of another name is touched). Answers how many went.
    static int RemoveStaleTemporaries(const std::filesystem::path& folder);

    // Renames whatever stands at path (a folder, a pipe, a file that cannot be kept otherwise) to
    // "<name>.blocked-N", the first free N. Returns the new path, or nothing with error set.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string& error);

    // Copies a file that could not be read to "<name>.corrupt" (or "<name>.corrupt.N" when an
    // earlier, different copy is already kept) so a later write cannot lose it. Only a regular
    // file is copied: a link's target is never read.
    // Returns the path of the copy, or nothing when the copy failed.
    static std::optional<std::filesystem::path> KeepCorruptCopy(const std::filesystem::path& path);
    static bool IsCorruptCopyName(std::string_view fileName);
};

}  // namespace platform
