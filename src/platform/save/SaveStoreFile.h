#pragma once
// One ".es3" file of the save store. Plain files are readable JSON:
//   {"format":"tamo-save","version":1,"encryption":"none",
//    "values":{"levelsPlayed":{"type":"int","value":4}}}
// Encrypted files keep the same header in the clear (so the file says how to open it) and seal
// the values with AES-256-GCM; the header fields are authenticated along with the values:
//   {"format":"tamo-save","version":1,"encryption":"aes-256-gcm","kdf":"pbkdf2-hmac-sha256",
//    "iterations":20000,"salt":"..","iv":"..","tag":"..","data":".."}   (hex)
// Values stay raw until asked for, so one bad value never costs the file's others.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/save/SaveCipher.h"
#include "platform/save/SaveSettings.h"
#include "platform/save/SaveValue.h"

namespace platform {

class SaveStoreFile {
public:
    static constexpr std::string_view kFormat = "tamo-save";
    static constexpr int kVersion = 1;

    // Opens a file with the reader's settings: an encrypted file needs the password it was
    // sealed with (any settings that carry a password may open it), a plain file opens as is.
    static std::optional<SaveStoreFile> Parse(std::string_view text, const SaveSettings& settings, SaveCipher& cipher,
                                              std::string& error);
    // Whether the text is a well-formed sealed file, whatever password it was sealed with.
    static bool IsSealed(std::string_view text);
    // A sealed file's salt and round count, which its key is derived from; nothing for another.
    static std::optional<std::pair<std::string, int>> KeyOf(std::string_view text);
    // Seals with the writer's settings; an encrypted file keeps the salt it was read with.
    std::optional<std::string> Serialise(const SaveSettings& settings, SaveCipher& cipher, std::string& error) const;

    bool Has(const std::string& key) const { return values_.contains(key); }
    void Set(const std::string& key, const SaveValue& value);
    // Nothing with error set when the key holds something else; nothing, error empty, when absent.
    std::optional<SaveValue> Get(const std::string& key, SaveValueType type, std::string& error) const;
    std::optional<SaveValue> GetAny(const std::string& key, std::string& error) const;

    const std::map<std::string, nlohmann::json>& Values() const { return values_; }
    bool WasSealed() const { return salt_.has_value(); }  // opened from a sealed file

private:
    std::map<std::string, nlohmann::json> values_;
    std::optional<std::string> salt_;
};

}  // namespace platform
