#pragma once
// Text and binary resources under the data folder, named by path without extension:
// "GridLevels/World0/Level_0_3" is <root>/GridLevels/World0/Level_0_3.json, else the same .txt.
//
// A missing resource answers none without a message (the caller knows what it needed); a path
// leaving the data folder, a file that is not text, not a regular file or larger than
// ResourceFile::kMaxBytes answer none with a message. Loaded
// resources stay cached until unloaded, so a file edited on disk is seen after Unload.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/ResourceFile.h"
#include "platform/resources/ResourceRequest.h"

namespace platform {

class Resources {
public:
    static void SetRoot(std::string dataDir);
    static const std::string& Root();

    static std::optional<std::string> LoadText(std::string_view path);
    // `extension` with or without its dot ("wav", ".wav"); the bytes are not checked.
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path, std::string_view extension);

    // Read on a background thread, completed at a frame's end by the current world's
    // ResourceSystem. Without a world the request completes at once.
    static std::shared_ptr<ResourceRequest> LoadTextAsync(std::string_view path);

    // A text resource supplied from outside the data folder (a level file named on the command
    // line); it answers for `path` until ClearProvided, whatever is unloaded meanwhile.
    static void Provide(std::string_view path, std::string text);
    static void ClearProvided();

    static void Unload(std::string_view path);  // text and every binary form of it
    static void UnloadAll();
    static bool IsLoaded(std::string_view path);  // text in the cache

private:
    friend class ResourceSystem;

    // The normalised path, or none with a message.
    static std::optional<std::string> CheckedPath(std::string_view path);
    static std::vector<std::filesystem::path> TextCandidates(const std::string& normalPath);
    // Tells the player what went wrong and caches what was found; main thread only.
    static std::optional<std::string> AcceptText(const std::string& normalPath, ResourceRead read);
};

}  // namespace platform
