#pragma once
// Resource paths: relative to the data folder, without an extension, forward slashes.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class ResourcePath {
public:
    // The path in one spelling ("a//b/./c" -> "a/b/c"), so the cache knows a resource by one
    // name; none when the path is empty or would leave the data folder (absolute, or climbing
    // above it with "..").
    static std::optional<std::string> Normalize(std::string_view path);
};

}  // namespace platform
