#pragma once
// Reading one resource file. Safe on any thread: it touches neither the log nor the cache,
// so a background read reports what happened and the main thread tells the player.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FileLimits.h"

namespace platform {

struct ResourceRead {
    enum class Outcome { Found, Missing, NotText, Unreadable, NotRegular, TooLarge, Refused, Cached };
    Outcome outcome = Outcome::Missing;
    std::string file;     // the file found (or the first one looked for)
    std::string content;  // the file's bytes when Found or Cached
};

class ResourceFile {
public:
    static constexpr std::size_t kMaxBytes = kMaxFileBytes;

    // The first candidate that exists and is not a folder, read as ReadOne reads it.
    static ResourceRead Read(const std::vector<std::filesystem::path>& candidates, bool requireText);

    // One file, read whole: only a regular file of at most kMaxBytes. A FIFO, a device or a
    // folder answers NotRegular without being opened for waiting or read; with `requireText` a
    // file holding NUL bytes or invalid UTF-8 answers NotText.
    static ResourceRead ReadOne(const std::filesystem::path& path, bool requireText);

    // Standard input to its end, at most kMaxBytes of it; `file` names it "standard input".
    static ResourceRead ReadStandardInput();

    // Why a read did not find its text, to follow the file's name: "is not a regular file".
    static std::string Problem(ResourceRead::Outcome outcome);

    // Valid UTF-8 without NUL bytes (overlong forms, surrogates and code points past U+10FFFF
    // are invalid).
    static bool IsText(std::string_view bytes);
};

}  // namespace platform
