#pragma once
// One file of the legacy store, as readable JSON:
//   {"format":"tamo-legacy-save","version":1,
//    "entries":{"levelsPlayed":{"type":"int","value":4},
//               "levelUnlocked":{"type":"bool","obfuscated":true,"value":"71"}}}
// A key with a tag names one entry; a key without one names the file's single value, kept
// under the empty entry name. Obfuscated values are the value's bytes XORed with the password's
// bytes in turn, written in hex; a boolean is one byte, so only the password's first byte ever
// touches it and a trailing digit on the password cannot change what it reads back as.
// Entries stay raw until asked for, so a damaged entry never costs the file's other entries.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/save/SaveValue.h"

namespace platform {

class LegacySaveFile {
public:
    static constexpr std::string_view kFormat = "tamo-legacy-save";
    static constexpr int kVersion = 1;

    // Nothing (with error set) when the text is not a legacy file this version can read.
    static std::optional<LegacySaveFile> Parse(std::string_view text, std::string& error);
    std::string Serialise() const;

    bool Has(const std::string& entry) const { return entries_.contains(entry); }
    void Set(const std::string& entry, const SaveValue& value, bool obfuscated, std::string_view password);
    void Clear() { entries_.clear(); }

    // The value of an entry that must hold `type`, stored obfuscated exactly when `obfuscated`.
    // Nothing with error set when it does not; nothing with error empty when it is absent.
    std::optional<SaveValue> Get(const std::string& entry, SaveValueType type, bool obfuscated,
                                 std::string_view password, std::string& error) const;
    // Any entry as it was stored, for the dump.
    std::optional<SaveValue> GetAny(const std::string& entry, std::string_view password, std::string& error) const;

    const std::map<std::string, nlohmann::json>& Entries() const { return entries_; }

private:
    std::map<std::string, nlohmann::json> entries_;
};

}  // namespace platform
