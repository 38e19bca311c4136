/*
 * Makes and checks the format and version fields that mark a JSON save file. Check parses the text
 * and tests shape, format name and version in that order, giving the parsed document or the reason
 * for refusal. FormatOf reads just the name, so files can be sorted before a full check.
 */
#include "platform/save/SaveFileHeader.h"

namespace platform {

nlohmann::json SaveFileHeader::Make(std::string_view format, int version) {
    return {{"format", format}, {"version", version}};
}

std::optional<nlohmann::json> SaveFileHeader::Check(std::string_view text, std::string_view format, int version,
                                                    std::string& error) {
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        error = "not a save file (no JSON object)";
        return std::nullopt;
    }
    // A missing format name gives an empty optional, which differs from any name, so it is refused
    // here too.
    if (FormatOf(document) != format) {
        error = "not a " + std::string(format) + " file";
        return std::nullopt;
    }
    const auto found = document.find("version");
    // Only a whole number counts: 1.0 and "1" are refused, and so is 0.
    if (found == document.end() || !found->is_number_integer() || found->get<std::int64_t>() < 1) {
        error = "no format version";
        return std::nullopt;
    }
    // Version 1 is the first format; migrations of older versions go here when there are any.
    if (found->get<std::int64_t>() > version) {
        error = "written by a newer version of the game (format version " + found->dump() + ")";
        return std::nullopt;
    }
    return document;
}

std::optional<std::string> SaveFileHeader::FormatOf(const nlohmann::json& document) {
    if (!document.is_object()) return std::nullopt;
    const auto found = document.find("format");
    if (found == document.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

}  // namespace platform
