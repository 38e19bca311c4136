#include "platform/save/LegacySaveKey.h"

namespace platform {
namespace {

constexpr std::string_view kPasswordParameter = "password=";

// A field stays unset until its parameter is seen, which tells an absent parameter from an empty
// one: "tag=" is refused, while no tag at all is a valid key.
struct QueryParameters {
    std::optional<std::string> tag;
    std::optional<std::string> encrypt;
    std::optional<std::string> encryptionType;
    std::optional<std::string> password;
};

bool ReadParameter(std::string_view parameter, QueryParameters& out, std::string& error) {
    // Only the first "=" splits, so "tag=a=b" gives the value "a=b".
    const std::size_t equals = parameter.find('=');
    const std::string_view name = parameter.substr(0, equals);
    const std::string value(equals == std::string_view::npos ? std::string_view{} : parameter.substr(equals + 1));
    std::optional<std::string>* slot = nullptr;
    if (name == "tag") slot = &out.tag;
    if (name == "encrypt") slot = &out.encrypt;
    if (name == "encryptiontype") slot = &out.encryptionType;
    if (slot == nullptr || equals == std::string_view::npos) {
        // Name the parameter only when it is plainly a name: a mangled key could carry the
        // password where a name should be.
        const bool plainName = equals != std::string_view::npos && name.size() <= 24 &&
                               name.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string_view::npos;
        error = plainName ? "unknown key parameter \"" + std::string(name) + "\"" : "malformed key parameter";
        return false;
    }
    // A repeat is refused instead of letting the last one win, as "tag=a&tag=b" would otherwise
    // quietly pick one of two entries.
    if (slot->has_value()) {
        error = "key parameter \"" + std::string(name) + "\" given twice";
        return false;
    }
    *slot = value;
    return true;
}

bool ReadQuery(std::string_view query, QueryParameters& out, std::string& error) {
    while (!query.empty()) {
        // Tested before the search for "&", and only where a parameter starts: in
        // "tag=a&password=x&y=1" the password is "x&y=1". Whatever follows the password is part of
        // it, so it has to come last.
        if (query.starts_with(kPasswordParameter)) {
            out.password = std::string(query.substr(kPasswordParameter.size()));
            return true;
        }
        const std::size_t amp = query.find('&');
        if (!ReadParameter(query.substr(0, amp), out, error)) return false;
        // One trailing "&" leaves an empty query and ends the loop; a doubled "&&" yields an empty
        // parameter, which ReadParameter refuses as malformed.
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    }
    return true;
}

}  // namespace

std::optional<LegacySaveKey> LegacySaveKey::Parse(std::string_view key, std::string& error) {
    const std::size_t question = key.find('?');
    LegacySaveKey parsed;
    parsed.path = std::string(key.substr(0, question));
    if (parsed.path.empty()) {
        error = "key names no file";
        return std::nullopt;
    }
    // "&" and "=" belong to the query: in the path they mean the "?" was forgotten, and the
    // password would end up in a file name.
    if (parsed.path.find_first_of("&=") != std::string::npos) {
        error = "key has query parameters but no \"?\"";
        return std::nullopt;
    }
    if (question == std::string_view::npos) return parsed;
    QueryParameters query;
    if (!ReadQuery(key.substr(question + 1), query, error)) return std::nullopt;
    // An empty tag would be the same entry name the store uses for a file's single value, so the
    // two could not be told apart.
    if (query.tag && query.tag->empty()) {
        error = "key has an empty tag";
        return std::nullopt;
    }
    parsed.tag = query.tag;
    if (query.encrypt && *query.encrypt != "true" && *query.encrypt != "false") {
        error = "key parameter \"encrypt\" must be true or false";
        return std::nullopt;
    }
    // An unset encrypt compares unequal to "true", so such a key is plain. For a plain key the
    // encryption type is not checked and a password is not required.
    parsed.obfuscated = query.encrypt == "true";
    if (parsed.obfuscated && query.encryptionType.value_or("obfuscate") != "obfuscate") {
        error = "only the \"obfuscate\" encryption type is supported";
        return std::nullopt;
    }
    parsed.password = query.password.value_or("");
    if (parsed.obfuscated && parsed.password.empty()) {
        error = "an obfuscated key needs a password";
        return std::nullopt;
    }
    return parsed;
}

std::string LegacySaveKey::Describe() const { return tag ? path + "?tag=" + *tag : path; }

}  // namespace platform
