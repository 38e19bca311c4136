#pragma once
// A legacy-store key: "SaveGame/01/<file>[?tag=<entry>][&|?]encrypt=true&encryptiontype=obfuscate
// &password=<password>". The password runs to the end of the key, so a password holding "&" or
// "=" still parses. A key carries its password: messages name Describe(), never the key.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct LegacySaveKey {
    std::string path;                // "SaveGame/01/..."
    std::optional<std::string> tag;  // an entry inside the file; none for a file of one value
    bool obfuscated = false;
    std::string password;

    // Nothing, with error set, for a key that is not well formed (an unknown parameter, an
    // empty tag, an encryption type other than obfuscation).
    static std::optional<LegacySaveKey> Parse(std::string_view key, std::string& error);

    // The file and tag, for messages.
    std::string Describe() const;
};

}  // namespace platform
