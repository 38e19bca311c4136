#pragma once
// Every save file opens with its format name and version, so a later version of the game can
// tell what it is reading and migrate it, and an older one refuses a file it does not know.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

class SaveFileHeader {
public:
    static nlohmann::json Make(std::string_view format, int version);

    // The parsed document when it is JSON of this format at a version up to `version`.
    static std::optional<nlohmann::json> Check(std::string_view text, std::string_view format, int version,
                                               std::string& error);

    // The format name of a JSON save file, for telling the stores' files apart.
    static std::optional<std::string> FormatOf(const nlohmann::json& document);
};

}  // namespace platform
