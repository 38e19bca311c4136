#include "platform/resources/ResourcePath.h"

#include <filesystem>

namespace platform {

std::optional<std::string> ResourcePath::Normalize(std::string_view path) {
    // A NUL would cut the name short when the file is opened, naming another file.
    if (path.empty() || path.find('\0') != std::string_view::npos) return std::nullopt;
    const std::filesystem::path given{std::string(path)};
    if (given.has_root_name() || given.has_root_directory()) return std::nullopt;
    // The file opened is always the normalised one, so "a/../b" reads <root>/b even where
    // "a" is a link that points elsewhere.
    const std::filesystem::path normal = given.lexically_normal();
    if (normal.empty() || normal == ".") return std::nullopt;
    if (*normal.begin() == "..") return std::nullopt;
    std::string text = normal.generic_string();
    while (!text.empty() && text.back() == '/') text.pop_back();  // "a/b/" names "a/b"
    if (text.empty() || text == ".") return std::nullopt;
    return text;
}

}  // namespace platform
