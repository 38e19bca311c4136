#pragma once
// Reading one resource file. Safe on any thread: it touches neither the log nor the cache,
// so a background read reports what happened and the main thread tells the player.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ResourceRead {
    enum class Outcome { Found, Missing, NotText, Unreadable, Refused, Cached };
    Outcome outcome = Outcome::Missing;
    std::string file;     // the file found (or the first one looked for)
    std::string content;  // the file's bytes when Found or Cached
};

class ResourceFile {
public:
    // The first candidate that is a regular file, read whole; with `requireText` a file holding
    // NUL bytes or invalid UTF-8 answers NotText.
    static ResourceRead Read(const std::vector<std::filesystem::path>& candidates, bool requireText);

    // Valid UTF-8 without NUL bytes (overlong forms, surrogates and code points past U+10FFFF
    // are invalid).
    static bool IsText(std::string_view bytes);
};

}  // namespace platform
